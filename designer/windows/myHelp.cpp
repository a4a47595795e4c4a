/*
 * Shows help topics in HelpWindows, one per help file. A window already open on the same file is
 * reused, otherwise a new one is made, and closeAllHelpWindows closes every open window.
 */
#include "myHelp.h"

#include "HelpWindow.h"
#include "MessageService.h"

#include <QGuiApplication>

namespace tessaly::myHelp {

namespace {

HelpWindow* windowFor(const QString& helpFilePath)
{
    for (HelpWindow* window : HelpWindow::openWindows()) {
        if (window->helpFilePath() == helpFilePath)
            return window;
    }
    return new HelpWindow(helpFilePath);
}

} // namespace

void openHelp(const QString& helpFilePath, int command, int data, MessageService& messages)
{
    if (helpFilePath.isEmpty()) {
        messages.inform(MessageIcon::Information, QGuiApplication::applicationDisplayName(),
                        QStringLiteral("Help File Not Found!"));
        return;
    }
    // Any other command is ignored. HH_DISPLAY_TOPIC shows topic 0, and HH_HELP_CONTEXT shows the
    // topic given in `data`.
    if (command != HH_DISPLAY_TOPIC && command != HH_HELP_CONTEXT)
        return;

    HelpWindow* window = windowFor(helpFilePath);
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
