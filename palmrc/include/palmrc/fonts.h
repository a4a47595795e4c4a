#pragma once

#include "palmrc/bytes.h"

namespace palmrc {

// The built-in handheld fonts 0 (standard) to 7 (large bold).
inline constexpr int kFontCount = 8;

namespace detail {
extern const unsigned char kCharWidths[kFontCount][256];
extern const unsigned char kFontHeights[kFontCount];
} // namespace detail

bool isKnownFont(int font);
// Both require isKnownFont(font).
int textWidth(int font, const Bytes& text);
// The width of the widest of the texts in `items`, each ended by a zero byte.
int widestItem(int font, const Bytes& items);
int fontHeight(int font);

} // namespace palmrc
