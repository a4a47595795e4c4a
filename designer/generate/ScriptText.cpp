/*
 * Escapes text for use inside a script string literal, and encodes script text to windows-1252
 * through toWindows1252.
 */
#include "ScriptText.h"

#include "Windows1252.h"

namespace tessaly {

QString escapeScriptText(const QString& text)
{
    QString escaped;
    // Reserves an eighth more for the escapes; for example, 80 characters reserve 90.
    escaped.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': escaped += QLatin1String("\\\\"); break;
        case '"': escaped += QLatin1String("\\\""); break;
        case '\r': escaped += QLatin1String("\\r"); break;
        case '\n': escaped += QLatin1String("\\n"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

QByteArray encodeScriptText(const QString& text)
{
    return toWindows1252(text);
}

} // namespace tessaly
