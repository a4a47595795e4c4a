#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <string_view>

namespace tessaly {

// windows-1252, the character set of the handheld and of the project file, over palmrc's one table
// of it (palmrc/cp1252.h), so that what the designer writes and what the compiler reads agree.

// The character's byte, or 0 when windows-1252 does not hold it. The C1 control characters are not
// taken as held: other readers may refuse them.
quint8 windows1252Byte(char16_t c);

// True: the table is our own, whatever the platform's converters hold.
bool windows1252Available();

// Text in windows-1252: a character the code page cannot hold becomes "?", and so does a surrogate
// pair (nothing outside the basic plane is in it). U+0000 stays byte 0.
QByteArray toWindows1252(QStringView text);

// Handheld bytes as text. The five bytes windows-1252 leaves unassigned come back as the C1 control
// characters of the same value, as a decoder gives them.
QString fromWindows1252(std::string_view bytes);

} // namespace tessaly
