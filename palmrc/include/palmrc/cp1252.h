#pragma once

#include <string>
#include <string_view>

namespace palmrc {

// Converts UTF-8 to windows-1252; characters the code page lacks, and malformed UTF-8, become '?'.
std::string utf8ToCp1252(std::string_view utf8);

} // namespace palmrc
