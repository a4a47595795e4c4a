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
int fontHeight(int font);

} // namespace palmrc
