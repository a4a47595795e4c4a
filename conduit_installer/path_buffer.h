#pragma once
#include <cstddef>
#include <initializer_list>

namespace tsy {

constexpr std::size_t pathSize = 260;
using PathBuffer = char[pathSize];

// Concatenates parts into out (size bytes with the terminator). Returns false, leaving out
// empty, when the whole text does not fit. A null part counts as empty.
bool joinInto(char* out, std::size_t size, std::initializer_list<const char*> parts);

template <std::size_t N>
bool joinInto(char (&out)[N], std::initializer_list<const char*> parts)
{
    return joinInto(out, N, parts);
}

} // namespace tsy
