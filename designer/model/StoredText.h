#pragma once

#include <QString>

namespace tessaly {

// A character that XML 1.0 cannot hold in any form; the project file leaves it out.
bool droppedFromProjectFile(char16_t c);

// A text as the project file keeps it, and as it comes back when the file is opened: without the
// characters the file cannot hold, and without blanks at its ends. Every check that compares texts
// "as they will be stored" compares these.
QString storedText(const QString& text);

} // namespace tessaly
