#pragma once

#include <string>
#include <string_view>

namespace palmrc {

// windows-1252, the handheld's character set: the one table of it, both ways. The designer uses the
// same two functions for its project file, its scripts and the handheld's texts.

// The character of a byte; 0 for the five bytes the code page leaves unassigned (and for byte 0).
char32_t cp1252ToUnicode(unsigned char byte);
// The byte of a character; 0 when the code page lacks it (and for U+0000).
unsigned char unicodeToCp1252(char32_t c);

// Converts UTF-8 to windows-1252; characters the code page lacks, and malformed UTF-8, become '?'.
std::string utf8ToCp1252(std::string_view utf8);

} // namespace palmrc
