/*
 * Converts between UTF-16 text and windows-1252 bytes one character at a time through palmrc's
 * lookup functions, where 0 from a lookup means there is no mapping.
 */
#include "Windows1252.h"

#include "palmrc/cp1252.h"

namespace tessaly {

quint8 windows1252Byte(char16_t c)
{
    return palmrc::unicodeToCp1252(c);
}

bool windows1252Available()
{
    return true;
}

QByteArray toWindows1252(QStringView text)
{
    static constexpr char substitute = '?';
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // A valid pair counts as one character: the low half is skipped and the high half, which
        // has no byte, becomes a single "?".
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        const quint8 byte = windows1252Byte(c);
        bytes += byte != 0 || c == 0 ? static_cast<char>(byte) : substitute;
    }
    return bytes;
}

QString fromWindows1252(std::string_view bytes)
{
    QString text;
    text.reserve(qsizetype(bytes.size()));
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        const char32_t c = palmrc::cp1252ToUnicode(byte);
        // Bytes the table leaves unmapped give 0, so the byte's own value becomes the character.
        text.append(QChar(char16_t(c != 0 ? c : byte)));
    }
    return text;
}

} // namespace tessaly
