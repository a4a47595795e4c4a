/*
 * Builds the About dialog at a fixed size. Each control is named and placed by twips figures, then
 * filled with the program's picture, title, version, legal notices and the maker's web address.
 * The version line comes from programVersion, which prefers the version set on the application and
 * falls back to the resource version. paintEvent draws an etched divider above the lower row.
 * Clicking the address hands it to the shell service, and OK or Esc closes the dialog.
 */
#include "help/frmAbout.h"

#include "widgets/DialogLook.h"
#include "widgets/LinkLabel.h"
#include "LoadImage.h"
#include "ProgramTitle.h"
#include "Resources.h"
#include "ShellService.h"
#include "widgets/Twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVersionNumber>

namespace tessaly {

namespace {

const QString makerUrl = QStringLiteral("http://www.corvantis.com");

// Sets the object name first, then the rectangle, which placeTwips converts from twips.
void place(QWidget* control, const char* name, int left, int top, int width, int height)
{
    control->setObjectName(QLatin1String(name));
    placeTwips(control, left, top, width, height);
}

} // namespace

// Every control is created with the dialog as its parent. The shell is held by reference, so it
// must outlive the dialog.
frmAbout::frmAbout(ShellService& shell, QWidget* parent)
    : QDialog(parent)
    , picIcon(new QLabel(this))
    , lblTitle(new QLabel(this))
    , lblVersion(new QLabel(this))
    , lblDescription(new QLabel(this))
    , lblDisclaimer(new QLabel(this))
    , lblurl(new LinkLabel(QString(), this))
    , cmdOK(new QPushButton(this))
    , m_shell(shell)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowIcon(resourceIcon(101));
    setWindowTitle(QStringLiteral("About Tessaly Designer"));
    // The size is fixed because every control sits at an absolute twips position that would not
    // follow a resize.
    setFixedSize(twipsToPixels(5730), twipsToPixels(3555));
    setFont(classicFont(8.25));

    // The picture box sizes itself to its picture.
    const QPixmap symbol = LoadImage(113);
    // The 540 by 540 twips box fixes only the top-left corner: the resize below replaces its size
    // with the picture's own.
    place(picIcon, "picIcon", 120, 240, 540, 540);
    picIcon->setPixmap(symbol);
    picIcon->resize(symbol.size());

    place(lblTitle, "lblTitle", 1410, 240, 3885, 240);
    lblTitle->setText(programTitle);
    place(lblVersion, "lblVersion", 1410, 540, 3885, 225);
    // For example, an application version of "2.1" reads "Version 2.1.0" (see programVersion).
    lblVersion->setText(QStringLiteral("Version ") + programVersion());

    place(lblDescription, "lblDescription", 1410, 885, 4125, 1410);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDescription->setWordWrap(true);
    lblDescription->setText(
        QStringLiteral("Copyright \u00A9 Corvantis. All rights reserved.\n"
                       "This program is protected by copyright law and international treaties. Unauthorized "
                       "reproduction or distribution of it, or of any portion of it, may result in severe civil "
                       "and criminal penalties.\n"
                       "Palm OS and HotSync are trademarks of their owners."));

    place(lblDisclaimer, "lblDisclaimer", 240, 2625, 3870, 225);
    lblDisclaimer->setText(QStringLiteral("Support and Updates:"));

    place(lblurl, "lblurl", 240, 2880, 3375, 255);
    lblurl->setText(makerUrl);
    // Starts from the dialog's font (classicFont 8.25, set above) so that the address matches the
    // other labels in size and differs only by its underline.
    QFont linkFont = font();
    linkFont.setUnderline(true);
    lblurl->setFont(linkFont);
    lblurl->setCursor(resourceCursor(101));
    connect(lblurl, &LinkLabel::clicked, this, &frmAbout::lblurl_Click);

    place(cmdOK, "cmdOK", 4245, 2625, 1260, 345);
    cmdOK->setText(QStringLiteral("OK"));
    cmdOK->setDefault(true);
    // As the default button, OK also answers Enter.
    cmdOK->setFocus();
    // Esc closes the box through QDialog's own cancel handling.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

QString frmAbout::programVersion()
{
    QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    if (version.isNull())
        version = QVersionNumber::fromString(resourceVersion());
    return QStringLiteral("%1.%2.%3")
        .arg(version.majorVersion())
        .arg(version.minorVersion())
        .arg(version.microVersion());
}

void frmAbout::paintEvent(QPaintEvent* event)
{
    // The base class paints the background first, so the lines drawn next stay on top of it.
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(128, 128, 128));
    // The grey line at 2445 twips and the white one 15 twips below it form the divider. They lie
    // between the description, which ends at 885 + 1410 = 2295, and the support row, which starts
    // at 2625.
    painter.drawLine(twipsToPixels(90), twipsToPixels(2445), twipsToPixels(5654), twipsToPixels(2445));
    painter.setPen(Qt::white);
    painter.drawLine(twipsToPixels(90), twipsToPixels(2460), twipsToPixels(5654), twipsToPixels(2460));
}

void frmAbout::lblurl_Click()
{
    // A browser that fails to start is not reported.
    m_shell.openUrl(makerUrl);
}

} // namespace tessaly
