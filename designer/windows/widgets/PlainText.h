#pragma once

#include <QString>

class QLabel;

namespace tessaly {

// Text from a project, a file or a file name, shown exactly as it is. Qt reads a label's and a tool
// tip's text as markup when its first line looks like markup, and markup loads pictures from any
// path it names (a pipe there hangs the window for good, a device fills the memory); a menu entry
// takes "&" for its access key and a tab for the start of its shortcut; a window title takes "[*]"
// for the unsaved mark. Every place that shows such text goes through one of these.

// Makes `label` show its text as plain text, whatever it is given later, and returns it.
QLabel* plainTextLabel(QLabel* label);

// A tool tip that shows `text` as it is: its characters escaped in the tool tip's own markup, so no
// tag of the text is obeyed. Empty for an empty text (no tool tip).
QString plainToolTip(const QString& text);

// A menu entry's caption that shows `text` as it is: no access key and no shortcut taken from it.
QString plainMenuText(const QString& text);

// A window title part that shows `text` as it is, "[*]" included.
QString plainWindowTitle(const QString& text);

} // namespace tessaly
