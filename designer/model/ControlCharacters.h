#pragma once

#include <QString>

namespace tessaly {

// `text` for one line of a console or a log: each control character written as an escape, "\n",
// "\r" and "\t" by name and the others (C0, DEL, C1, the Unicode line and paragraph separators) as
// "\xNN" or "\uNNNN", so that a text from a project can neither break the line nor steer the
// terminal. Every other character, a backslash too, stays as it is.
QString escapedControlCharacters(const QString& text);

} // namespace tessaly
