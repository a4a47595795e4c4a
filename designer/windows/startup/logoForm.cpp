#include "startup/logoForm.h"

#include "widgets/DialogLook.h"
#include "LoadImage.h"
#include "ProgramTitle.h"
#include "widgets/Twips.h"
#include "help/frmAbout.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace tessaly {

namespace {

QLabel* namedLabel(QLabel* label, const char* name)
{
    label->setObjectName(QLatin1String(name));
    return label;
}

// Widens a label to its text where needed and centres both on the given x.
void centreOn(QLabel& label, int centreX)
{
    const int width = std::max(label.width(), label.sizeHint().width());
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label.setGeometry(centreX - width / 2, label.y(), width, std::max(label.height(), label.sizeHint().height()));
}

} // namespace

logoForm::logoForm(
    UpdateCheckSettings update, MessageService& messages, ShellService& shell, QWidget* parent, int delayMilliseconds)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , Label1(namedLabel(new QLabel(this), "Label1"))
    , Image1(namedLabel(new QLabel(this), "Image1"))
    , Label6(namedLabel(new QLabel(this), "Label6"))
    , Image2(namedLabel(new QLabel(this), "Image2"))
    , Label5(namedLabel(new QLabel(this), "Label5"))
    , Label4(namedLabel(new QLabel(this), "Label4"))
    , Timer1(new QTimer(this))
    , m_update(std::move(update))
    , m_messages(messages)
    , m_shell(shell)
{
    setObjectName(QStringLiteral("logoForm"));
    setModal(true);
    setFixedSize(twipsToPixels(6585), twipsToPixels(4395));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);
    setFont(classicFont(8.25));

    // The image controls show their pictures at their own size from the top left corner.
    placeTwips(Image1, 2880, 1320, 960, 960);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(LoadImage(113));

    // The name and the version stand centred under each other on the symbol's axis, as wide as
    // their texts need in the font at hand.
    placeTwips(Label1, 1080, 720, 5055, 600);
    Label1->setFont(classicFont(24));
    Label1->setText(programTitle);
    placeTwips(Label6, 2880, 2400, 975, 255);
    Label6->setText(QStringLiteral("Version ") + frmAbout::programVersion());
    for (QLabel* label : {Label1, Label6})
        centreOn(*label, Image1->geometry().center().x());

    placeTwips(Image2, 480, 3240, 2655, 615);
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image2->setPixmap(LoadImage(114));

    placeTwips(Label5, 2520, 3480, 2775, 195);
    Label5->setText(QStringLiteral("www.corvantis.com"));

    placeTwips(Label4, 2520, 3240, 4455, 195);
    Label4->setText(QStringLiteral("Copyright \u00A9 Corvantis. All rights reserved."));

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(delayMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &logoForm::Timer1_Timer);

    centreOnScreen(*this);
}

void logoForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!Timer1->isActive())
        Timer1->start();
}

void logoForm::closeEvent(QCloseEvent* event)
{
    if (!m_checked)
        event->ignore();
}

void logoForm::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // Without a frame the white box needs an edge of its own to stand apart from the window below.
    QPainter painter(this);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void logoForm::Timer1_Timer()
{
    Timer1->stop();
    checkForUpdate();
    accept();
}

void logoForm::checkForUpdate()
{
    if (m_checked)
        return;
    m_checked = true;
    tessaly::checkForUpdate(m_update, m_messages, m_shell);
}

} // namespace tessaly
