#include "ScriptText.h"

#include <QStringEncoder>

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
    // Encoded one code point at a time: the converter would substitute its own control character
    // for what windows-1252 lacks, where the handheld should show "?".
    static constexpr char substitute = '?';
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            bytes += static_cast<char>(c.unicode());
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i; // nothing outside the basic plane exists in windows-1252
            bytes += substitute;
            continue;
        }
        if (c.isSurrogate()) {
            bytes += substitute;
            continue;
        }
        const QByteArray one = encoder.encode(QStringView(&c, 1));
        const bool lost = encoder.hasError() || one.size() != 1 || one.at(0) == '\x1a';
        if (encoder.hasError())
            encoder.resetState();
        bytes += lost ? QByteArray(1, substitute) : one;
    }
    return bytes;
}

} // namespace tessaly
