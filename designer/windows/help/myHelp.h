#pragma once

#include <QString>

class QWidget;

namespace tessaly {

class MessageService;

// Opens topics of the designer's help file in the program's help window, taking the commands of
// the HTML Help interface the designer's windows were written against.
namespace myHelp {

constexpr int HH_DISPLAY_TOPIC = 0;  // data 0: the default topic
constexpr int HH_HELP_CONTEXT = 15;  // data: the topic's context number

// Shows the help file at `helpFilePath` in a help window (reusing the window already showing that
// file). A new window opens beside `nextTo`, the window asking, or centred on it where the screen
// has no room beside it. An empty path is answered with "Help File Not Found!"; a file that cannot
// be read is reported inside the help window. Other commands are ignored.
void openHelp(const QString& helpFilePath, int command, int data, MessageService& messages,
              const QWidget* nextTo = nullptr);

// Closes every help window, as the main window does when it closes.
void closeAllHelpWindows();

} // namespace myHelp

} // namespace tessaly
