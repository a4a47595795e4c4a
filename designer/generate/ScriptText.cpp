#include "ScriptText.h"

#include "Windows1252.h"

namespace tessaly {

QString escapeScriptText(const QString& text)
{
    QString escaped;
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
    static constexpr char substitute = '?';
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Nothing outside the basic plane exists in windows-1252: a pair is one character, one "?".
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        const quint8 byte = windows1252Byte(c);
        bytes += byte != 0 || c == 0 ? static_cast<char>(byte) : substitute;
    }
    return bytes;
}

} // namespace tessaly
