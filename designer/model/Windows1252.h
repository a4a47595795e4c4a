#pragma once

#include <QString>
#include <QtGlobal>

#include <string_view>

namespace tessaly {

// windows-1252, the character set of the handheld and of the project file, as a lookup from each
// character it holds to its byte. A table built once from one decoding of all 256 bytes: an
// encoder object reused character by character keeps its error flag after the first character it
// cannot hold (Qt 6.4 with ICU), and would lose every later one.

// The character's byte, or 0 when windows-1252 does not hold it. The five unassigned bytes decode to
// C1 control characters, which are not taken as held: other readers may refuse them.
quint8 windows1252Byte(char16_t c);

// False on a Qt built without the code page (no ICU): then only ASCII has a byte.
bool windows1252Available();

// Handheld bytes as text; Latin-1 where Qt has no windows-1252.
QString fromWindows1252(std::string_view bytes);

} // namespace tessaly
