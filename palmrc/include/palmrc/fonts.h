#pragma once

#include "palmrc/bytes.h"

#include <cstdint>
#include <string_view>

namespace palmrc {

// The built-in handheld fonts 0 (standard) to 7 (large bold).
inline constexpr int fontCount = 8;

namespace detail {
extern const unsigned char charWidths[fontCount][256];
extern const unsigned char fontHeights[fontCount];
} // namespace detail

bool isKnownFont(int font);
// All of these require isKnownFont(font).
int textWidth(int font, const Bytes& text);
int textWidth(int font, std::string_view text);
// The width of one character (a windows-1252 byte) as the handheld draws it.
int charWidth(int font, std::uint8_t c);
// The width of the widest of the texts in `items`, each ended by a zero byte.
int widestItem(int font, const Bytes& items);
// The height of a line of text; AUTO sizes add 1 to it.
int fontHeight(int font);

} // namespace palmrc
