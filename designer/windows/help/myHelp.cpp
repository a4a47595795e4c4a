/*
 * Routes the designer's help commands to help windows. openHelp checks the path and the command,
 * and windowFor reuses the open HelpWindow showing that file or creates one. A window gets an
 * owner only when the asking window's top-level window is a dialog. Whenever a window is created
 * or changes owner, placeBeside moves it clear of the asking window. The topic is then set before
 * the window is shown, raised and activated.
 */
#include "help/myHelp.h"

#include "help/HelpWindow.h"
#include "MessageService.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tessaly::myHelp {

namespace {

// A modal dialog blocks every window but its own: help asked for from a dialog is the dialog's.
QWidget* ownerFor(QWidget* asking)
{
    // A top-level window that is not a QDialog, such as the main window, gives no owner, so the
    // help window stands on its own.
    return asking ? qobject_cast<QDialog*>(asking->window()) : nullptr;
}

QMargins frameOf(const QWidget& window)
{
    // The margins are the frame's extra size around the client area. For example, a frame top at
    // 100 and a client top at 130 give a top margin of 30.
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
        frame.bottom() - inside.bottom()};
}

void placeBeside(HelpWindow& window, const QWidget& asking)
{
    const QWidget& beside = *asking.window();
    const QScreen* screen = beside.screen();
    const QRect available = screen ? screen->availableGeometry() : beside.frameGeometry();
    // A window not shown yet has no frame; it will get the one the asking window has.
    const QMargins frame = window.isVisible() ? frameOf(window) : frameOf(beside);
    // placeClearOf works in frame sizes, so the client size is grown by the frame margins here and
    // shrunk back before the resize. This is needed because move takes the frame's top-left corner
    // while resize takes the client size.
    const QRect place = HelpWindow::placeClearOf(beside.frameGeometry(), window.size().grownBy(frame), available);
    window.move(place.topLeft());
    window.resize(place.size().shrunkBy(frame));
}

HelpWindow* windowFor(const QString& helpFilePath, QWidget* asking)
{
    QWidget* const owner = ownerFor(asking);
    for (HelpWindow* window : HelpWindow::openWindows()) {
        if (window->helpFilePath() != helpFilePath)
            continue;
        // The window is moved only when its owner changes, so a window that stays with the same
        // owner remains where the user left it.
        if (window->owner() != owner) {
            window->belongTo(owner);
            if (asking)
                placeBeside(*window, *asking);
        }
        return window;
    }
    auto* window = new HelpWindow(helpFilePath, owner);
    if (asking)
        placeBeside(*window, *asking);
    return window;
}

} // namespace

void openHelp(const QString& helpFilePath, int command, int data, MessageService& messages, QWidget* asking)
{
    if (helpFilePath.isEmpty()) {
        messages.inform(MessageIcon::Information, QGuiApplication::applicationDisplayName(),
            QStringLiteral("Help File Not Found!"));
        return;
    }
    // The empty-path check comes first, so an empty path is reported even for a command that is
    // then ignored.
    if (command != HH_DISPLAY_TOPIC && command != HH_HELP_CONTEXT)
        return;

    HelpWindow* window = windowFor(helpFilePath, asking);
    // HH_DISPLAY_TOPIC ignores `data` and always shows context 0.
    window->showTopic(command == HH_HELP_CONTEXT ? data : 0);
    window->show();
    window->raise();
    window->activateWindow();
}

void closeAllHelpWindows()
{
    for (HelpWindow* window : HelpWindow::openWindows())
        window->close();
}

} // namespace tessaly::myHelp
