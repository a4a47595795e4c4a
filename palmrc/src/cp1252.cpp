/*
 * Converts UTF-8 text to windows-1252 bytes, one output byte per decoded code point or per
 * rejected byte. Malformed sequences and code points that windows-1252 cannot show both become
 * '?'.
 */
#include "palmrc/cp1252.h"

#include <cstdint>

namespace palmrc {

namespace {

char toCp1252(char32_t cp)
{
    const unsigned char b = unicodeToCp1252(cp);
    // A zero from unicodeToCp1252 means there is no mapping, except for U+0000 itself, which stays
    // a zero byte.
    return b != 0 || cp == 0 ? static_cast<char>(b) : '?';
}

// Decodes one UTF-8 sequence at `i`; returns false (consuming one byte) when it is malformed.
bool decode(std::string_view s, std::size_t& i, char32_t& cp)
{
    const auto b0 = static_cast<std::uint8_t>(s[i]);
    int extra = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        ++i;
        return true;
    }
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return false;
    }
    // The lead byte needs `extra` bytes after it. For example, a three-byte lead at i = 5 in a
    // 7-byte string needs index 7, which is out of range.
    if (i + extra >= s.size()) {
        ++i;
        return false;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<std::uint8_t>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += extra + 1;
    // Rejects overlong forms below `min` (C0 80 for U+0000), values past U+10FFFF and surrogates,
    // after the whole sequence has been consumed.
    return cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

} // namespace

std::string utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        out.push_back(decode(utf8, i, cp) ? toCp1252(cp) : '?');
    }
    return out;
}

} // namespace palmrc
