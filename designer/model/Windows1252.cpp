#include "Windows1252.h"

#include <QByteArray>
#include <QStringDecoder>

#include <array>

namespace tessaly {

namespace {

struct CodePage {
    std::array<quint8, 0x10000> byteOf{};
    bool available = false;
};

const CodePage& codePage()
{
    static const CodePage table = [] {
        CodePage page;
        for (int b = 1; b < 0x80; ++b)
            page.byteOf[b] = static_cast<quint8>(b);
        QByteArray bytes(256, '\0');
        for (int b = 0; b < 256; ++b)
            bytes[b] = static_cast<char>(b);
        QStringDecoder decoder("windows-1252");
        const QString decoded = decoder.decode(bytes);
        if (!decoder.isValid() || decoder.hasError() || decoded.size() != 256)
            return page;
        for (int b = 0x80; b < 256; ++b) {
            const char16_t c = decoded[b].unicode();
            if (c > 0x9F)
                page.byteOf[c] = static_cast<quint8>(b);
        }
        page.available = true;
        return page;
    }();
    return table;
}

} // namespace

quint8 windows1252Byte(char16_t c)
{
    return codePage().byteOf[c];
}

bool windows1252Available()
{
    return codePage().available;
}

QString fromWindows1252(std::string_view bytes)
{
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

} // namespace tessaly
