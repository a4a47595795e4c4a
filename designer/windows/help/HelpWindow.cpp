/*
 * Shows a local help file in a QTextBrowser in a window of its own, opened at topics whose anchors
 * are "context-" followed by a number, with Contents, Back and Forward buttons tied to the
 * browser's history. The window filters its owner's events: when the owner hides, it gives up the
 * owner and stays open. It also filters the browser's viewport, so the document's bottom margin
 * follows the viewport's height. placeBeside() and placeClearOf() only compute geometry, placing a
 * window of a given size next to an owner rectangle within an available area.
 */
#include "help/HelpWindow.h"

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
#include <algorithm>

namespace tessaly {

namespace {

const QString topicPrefix = QStringLiteral("context-");

QString anchorOf(int context)
{
    // Topic 12 becomes the anchor "context-12".
    return topicPrefix + QString::number(context);
}

} // namespace

HelpWindow::HelpWindow(const QString& helpFilePath, QWidget* owner)
    : QWidget(owner, Qt::Window)
    , m_helpFile(helpFilePath)
    , m_browser(new QTextBrowser(this))
    , m_contents(new QPushButton(tr("&Contents"), this))
    , m_back(new QPushButton(tr("&Back"), this))
    , m_forward(new QPushButton(tr("&Forward"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false); // help never keeps the program running
    setWindowTitle(QStringLiteral("Tessaly Designer Help"));
    setWindowIcon(resourceIcon(101));
    resize(680, 560);

    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setOpenExternalLinks(true);
    // Viewport resizes reach eventFilter, which keeps the bottom margin equal to the viewport's
    // height.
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

    // Topic 0 has no anchor and so opens the file at its top.
    connect(m_contents, &QPushButton::clicked, this, [this] { showTopic(0); });
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);

    m_owner = owner;
    // The owner's Hide event reaches eventFilter through this filter.
    if (m_owner)
        m_owner->installEventFilter(this);
}

void HelpWindow::belongTo(QWidget* owner)
{
    if (owner == m_owner)
        return;
    if (m_owner)
        m_owner->removeEventFilter(this);
    // The visibility and position are saved because setParent hides the window.
    const bool shown = isVisible();
    const QPoint place = pos();
    // Keeping Qt::Window in the flags leaves this a top-level window rather than a child widget
    // inside the new owner.
    setParent(owner, windowFlags() | Qt::Window); // a new parent hides a window
    move(place);
    m_owner = owner;
    if (m_owner)
        m_owner->installEventFilter(this);
    if (shown)
        show();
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
    // Topic 0, and a topic whose anchor the document lacks, open at the file's top.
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
    // Gives -1 while the file is missing and 0 for no topic: "context-7" gives 7, and "context-x"
    // or "intro" give 0.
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
    // Only visible help windows count, one that gave up its owner included, as it is then a
    // top-level widget too.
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
    // Tries right of the owner, then left, then centred over it. For example, an owner from x 100
    // to 899 with a 400-wide window in a 0 to 1279 area fits on neither side (1307 > 1279, -308 <
    // 0), so it is centred.
    if (owner.right() + gap + size.width() <= available.right())
        place = QPoint(owner.right() + 1 + gap, owner.top());
    else if (owner.left() - gap - size.width() >= available.left())
        place = QPoint(owner.left() - gap - size.width(), owner.top());
    else
        place = owner.center() - QPoint(size.width() / 2, size.height() / 2);
    // Clamping puts the right edge at available.right() + 1 - width at most, and the outer max
    // keeps the left or top edge inside when the window is larger than the area.
    place.setX(std::max(available.left(), std::min(place.x(), available.right() + 1 - size.width())));
    place.setY(std::max(available.top(), std::min(place.y(), available.bottom() + 1 - size.height())));
    return place;
}

namespace {

int clampInto(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high + 1 - length));
}

} // namespace

QRect HelpWindow::placeClearOf(const QRect& owner, const QSize& size, const QRect& available)
{
    constexpr int gap = 8;
    // The room on each side is the distance from the owner to the area's edge, less the gap; it is
    // negative where the owner reaches past that edge.
    const int roomRight = available.right() - owner.right() - gap;
    const int roomLeft = owner.left() - gap - available.left();
    const int roomBelow = available.bottom() - owner.bottom() - gap;
    const int roomAbove = owner.top() - gap - available.top();
    // A window larger than the area is first cut to the area's size.
    const int width = std::min(size.width(), available.width());
    const int height = std::min(size.height(), available.height());
    const int besideTop = clampInto(owner.top(), height, available.top(), available.bottom());
    const int overLeft = clampInto(owner.left(), width, available.left(), available.right());
    const auto right = [&](int w) { return QRect(owner.right() + 1 + gap, besideTop, w, height); };
    const auto left = [&](int w) { return QRect(owner.left() - gap - w, besideTop, w, height); };
    const auto below = [&](int h) { return QRect(overLeft, owner.bottom() + 1 + gap, width, h); };
    const auto above = [&](int h) { return QRect(overLeft, owner.top() - gap - h, width, h); };

    // A full-size window goes right, left, below or above the owner, in that order.
    if (roomRight >= width)
        return right(width);
    if (roomLeft >= width)
        return left(width);
    if (roomBelow >= height)
        return below(height);
    if (roomAbove >= height)
        return above(height);

    // Smaller: beside it on the side with more room, or else below or above it.
    QRect best;
    // best starts empty with area 0, so the first fitting candidate is kept and later ones only
    // replace it when larger. The sides are tried before below and above.
    const auto consider = [&best](const QRect& candidate) {
        if (candidate.width() * candidate.height() > best.width() * best.height())
            best = candidate;
    };
    if (roomRight >= smallest.width())
        consider(right(roomRight));
    if (roomLeft >= smallest.width())
        consider(left(roomLeft));
    if (best.isValid())
        return best;
    if (roomBelow >= smallest.height())
        consider(below(roomBelow));
    if (roomAbove >= smallest.height())
        consider(above(roomAbove));
    if (best.isValid())
        return best;
    // With no room anywhere, the full size goes wherever placeBeside puts it, which may overlap
    // the owner.
    return QRect(placeBeside(owner, size, available), size);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The dialog is done with its help; the user may not be.
    if (watched == m_owner && event->type() == QEvent::Hide) {
        // Returning false lets the owner still receive its Hide event.
        belongTo(nullptr);
        return false;
    }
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
    // The margin equals the viewport height, so even the last line can scroll to the top; an
    // unchanged height leaves the format alone.
    if (format.bottomMargin() == room)
        return;
    format.setBottomMargin(room);
    root->setFrameFormat(format);
}

bool HelpWindow::hasAnchor(const QString& anchor) const
{
    // Walks every fragment of every block, looking at the anchor names in their character formats.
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
    // Makes currentTopic report -1 until showTopic finds the file again.
    m_fileMissing = true;
    // The path is HTML-escaped before it goes into the message.
    m_browser->setHtml(tr("<h2>Help is not available</h2><p>The help file <b>%1</b> cannot be opened.</p>")
                           .arg(m_helpFile.toHtmlEscaped()));
}

} // namespace tessaly
