#include "HelpWindow.h"

#include "Resources.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>
#include <QVBoxLayout>

namespace tessaly {

namespace {

const QString topicPrefix = QStringLiteral("context-");

QString anchorOf(int context)
{
    return topicPrefix + QString::number(context);
}

} // namespace

HelpWindow::HelpWindow(const QString& helpFilePath)
    : m_helpFile(helpFilePath),
      m_browser(new QTextBrowser(this)),
      m_contents(new QPushButton(tr("&Contents"), this)),
      m_back(new QPushButton(tr("&Back"), this)),
      m_forward(new QPushButton(tr("&Forward"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false); // help never keeps the program running
    setWindowTitle(QStringLiteral("Tessaly Designer Help"));
    setWindowIcon(resourceIcon(101));
    resize(680, 560);

    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setOpenExternalLinks(true);
    m_browser->viewport()->installEventFilter(this);
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_contents);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);

    connect(m_contents, &QPushButton::clicked, this, [this] { showTopic(0); });
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);
}

void HelpWindow::showTopic(int context)
{
    if (!QFileInfo(m_helpFile).isFile()) {
        showMissingFile();
        return;
    }
    m_fileMissing = false;
    const QUrl file = QUrl::fromLocalFile(QFileInfo(m_helpFile).absoluteFilePath());
    // The document has to be loaded before its anchors can be looked up.
    const bool firstLoad = !m_browser->source().matches(file, QUrl::RemoveFragment);
    if (firstLoad) {
        m_browser->setSource(file);
        leaveRoomBelowLastTopic();
    }
    QUrl topic = file;
    if (context > 0 && hasAnchor(anchorOf(context)))
        topic.setFragment(anchorOf(context));
    m_browser->setSource(topic);
    if (firstLoad)
        m_browser->clearHistory(); // the page the window opened with is where its history starts
    if (!m_browser->documentTitle().isEmpty())
        setWindowTitle(m_browser->documentTitle());
}

int HelpWindow::currentTopic() const
{
    if (m_fileMissing)
        return -1;
    const QString fragment = m_browser->source().fragment();
    if (!fragment.startsWith(topicPrefix))
        return 0;
    bool ok = false;
    const int context = fragment.mid(topicPrefix.length()).toInt(&ok);
    return ok ? context : 0;
}

QList<HelpWindow*> HelpWindow::openWindows()
{
    QList<HelpWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<HelpWindow*>(widget);
        if (window && window->isVisible())
            windows.append(window);
    }
    return windows;
}

QPoint HelpWindow::placeBeside(const QRect& owner, const QSize& size, const QRect& available)
{
    constexpr int gap = 8;
    QPoint place;
    if (owner.right() + gap + size.width() <= available.right())
        place = QPoint(owner.right() + 1 + gap, owner.top());
    else if (owner.left() - gap - size.width() >= available.left())
        place = QPoint(owner.left() - gap - size.width(), owner.top());
    else
        place = owner.center() - QPoint(size.width() / 2, size.height() / 2);
    place.setX(std::max(available.left(), std::min(place.x(), available.right() + 1 - size.width())));
    place.setY(std::max(available.top(), std::min(place.y(), available.bottom() + 1 - size.height())));
    return place;
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_browser->viewport() && event->type() == QEvent::Resize)
        leaveRoomBelowLastTopic();
    return QWidget::eventFilter(watched, event);
}

// A topic opens with its heading at the top of the window; for the last topics the document needs
// room below its end to scroll that far.
void HelpWindow::leaveRoomBelowLastTopic()
{
    QTextFrame* root = m_browser->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    const qreal room = m_browser->viewport()->height();
    if (format.bottomMargin() == room)
        return;
    format.setBottomMargin(room);
    root->setFrameFormat(format);
}

bool HelpWindow::hasAnchor(const QString& anchor) const
{
    for (QTextBlock block = m_browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().anchorNames().contains(anchor))
                return true;
        }
    }
    return false;
}

void HelpWindow::showMissingFile()
{
    m_fileMissing = true;
    m_browser->setHtml(tr("<h2>Help is not available</h2><p>The help file <b>%1</b> cannot be opened.</p>")
                           .arg(m_helpFile.toHtmlEscaped()));
}

} // namespace tessaly
