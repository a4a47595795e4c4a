#include "myHelp.h"

#include "HelpWindow.h"
#include "MessageService.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tessaly::myHelp {

namespace {

HelpWindow* windowFor(const QString& helpFilePath, const QWidget* nextTo)
{
    for (HelpWindow* window : HelpWindow::openWindows()) {
        if (window->helpFilePath() == helpFilePath)
            return window;
    }
    auto* window = new HelpWindow(helpFilePath);
    if (nextTo) {
        const QScreen* screen = nextTo->screen();
        const QRect available = screen ? screen->availableGeometry() : nextTo->frameGeometry();
        window->move(HelpWindow::placeBeside(nextTo->frameGeometry(), window->frameGeometry().size(), available));
    }
    return window;
}

} // namespace

void openHelp(const QString& helpFilePath, int command, int data, MessageService& messages, const QWidget* nextTo)
{
    if (helpFilePath.isEmpty()) {
        messages.inform(MessageIcon::Information, QGuiApplication::applicationDisplayName(),
                        QStringLiteral("Help File Not Found!"));
        return;
    }
    if (command != HH_DISPLAY_TOPIC && command != HH_HELP_CONTEXT)
        return;

    HelpWindow* window = windowFor(helpFilePath, nextTo);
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
