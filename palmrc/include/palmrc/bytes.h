/*
 * Appends values to a byte vector, most significant byte first. putByte keeps only the low 8 bits
 * and putWord only the low 16, so putLong(0x12345678) appends 12 34 56 78. putText copies the
 * characters with no terminator.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace palmrc {

using Bytes = std::vector<std::uint8_t>;

// Palm data is big-endian throughout; these append in that order.
inline void putByte(Bytes& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
}
inline void putWord(Bytes& out, std::uint32_t v)
{
    putByte(out, v >> 8);
    putByte(out, v);
}
inline void putLong(Bytes& out, std::uint32_t v)
{
    putWord(out, v >> 16);
    putWord(out, v);
}
inline void putZeros(Bytes& out, std::size_t n)
{
    out.insert(out.end(), n, 0);
}
inline void putBytes(Bytes& out, const Bytes& b)
{
    out.insert(out.end(), b.begin(), b.end());
}
inline void putText(Bytes& out, std::string_view s)
{
    out.insert(out.end(), s.begin(), s.end());
}

} // namespace palmrc
