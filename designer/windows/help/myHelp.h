#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace tessaly {

class MessageService;

// Opens topics of the designer's help file in the program's help window, taking the commands of
// the HTML Help interface the designer's windows were written against.
namespace myHelp {

constexpr int HH_DISPLAY_TOPIC = 0; // data 0: the default topic
constexpr int HH_HELP_CONTEXT = 15; // data: the topic's context number

// How a window asks for help: the window asking, then the help command and its data, as
// openHelp takes them.
using HelpOpener = std::function<void(QWidget& asking, int command, int data)>;

// Shows the help file at `helpFilePath` in a help window (reusing the window already showing that
// file). The window opens beside `asking`, the window asking, leaving it in sight where the screen
// has room. Help asked for from a dialog belongs to that dialog, so that it can be used while the
// dialog is open; it stays open when the dialog closes. An empty path is answered with "Help File
// Not Found!"; a file that cannot be read is reported inside the help window. Other commands are
// ignored.
void openHelp(const QString& helpFilePath, int command, int data, MessageService& messages, QWidget* asking = nullptr);

// Closes every help window, as the main window does when it closes.
void closeAllHelpWindows();

} // namespace myHelp

} // namespace tessaly
