#pragma once

#include <array>
#include <string>
#include <string_view>

namespace palmrc {

// windows-1252, the handheld's character set: the one table of it, both ways. The designer uses the
// same two functions for its project file, its scripts and the handheld's texts.

// Kept in this header, so that the designer's core reads it without linking the compiler.

// Unicode code points of bytes 0x80-0x9F; 0 marks the five unassigned bytes. The rest of the code
// page is Latin-1.
inline constexpr std::array<char32_t, 32> cp1252High{
    0x20AC,
    0,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0,
    0x017D,
    0,
    0,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0,
    0x017E,
    0x0178,
};

// The character of a byte; 0 for the five bytes the code page leaves unassigned (and for byte 0).
constexpr char32_t cp1252ToUnicode(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? cp1252High[byte - 0x80] : char32_t(byte);
}

// The byte of a character; 0 when the code page lacks it (and for U+0000).
constexpr unsigned char unicodeToCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < cp1252High.size(); ++i)
        if (cp1252High[i] != 0 && cp1252High[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

// Converts UTF-8 to windows-1252; characters the code page lacks, and malformed UTF-8, become '?'.
std::string utf8ToCp1252(std::string_view utf8);

} // namespace palmrc
