#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly {

// The script's line ending: CR LF on every system, so that the same project gives the same bytes.
inline const QString crlf = QStringLiteral("\r\n");

// Every text that goes between the quotes of a script string passes through here, so that the
// handheld shows exactly what was typed and no text can end the string early: a backslash becomes
// two, a double quote gets a backslash before it, and line breaks become \r and \n.
QString escapeScriptText(const QString& text);

// The script's bytes in the handheld's character set, windows-1252; a character it cannot hold
// becomes "?".
QByteArray encodeScriptText(const QString& text);

} // namespace tessaly
