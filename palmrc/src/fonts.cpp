/*
 * Measures text in the built-in fonts by summing each byte's width from a per-font table, and
 * gives line heights from a second table. None of these functions checks `font` itself, so an
 * index outside 0 to 7 reads outside the tables; callers check isKnownFont first.
 */
#include "palmrc/fonts.h"

#include <algorithm>
#include <cstring>

namespace palmrc {

bool isKnownFont(int font)
{
    return font >= 0 && font < fontCount;
}

int textWidth(int font, const Bytes& text)
{
    int width = 0;
    for (std::uint8_t c : text)
        width += detail::charWidths[font][c];
    return width;
}

int textWidth(int font, std::string_view text)
{
    int width = 0;
    for (char c : text)
        width += detail::charWidths[font][static_cast<std::uint8_t>(c)];
    return width;
}

int charWidth(int font, std::uint8_t c)
{
    return detail::charWidths[font][c];
}

int widestItem(int font, const Bytes& items)
{
    const unsigned char* widths = detail::charWidths[font];
    int widest = 0;
    const std::uint8_t* at = items.data();
    const std::uint8_t* const end = at + items.size();
    // Items are split at zero bytes. A last item with no zero after it is still measured, and
    // empty `items` gives 0. For example, "AB" 0 "C" measures AB, then C.
    while (at != end) {
        const auto* zero = static_cast<const std::uint8_t*>(std::memchr(at, 0, static_cast<std::size_t>(end - at)));
        const std::uint8_t* itemEnd = zero ? zero : end;
        // Four sums side by side: this loop measures every list item of the script.
        int w0 = 0, w1 = 0, w2 = 0, w3 = 0;
        // Four widths are added per step, the remainder goes into w0, and the four sums are joined
        // once the item ends.
        for (; itemEnd - at >= 4; at += 4) {
            w0 += widths[at[0]];
            w1 += widths[at[1]];
            w2 += widths[at[2]];
            w3 += widths[at[3]];
        }
        for (; at != itemEnd; ++at)
            w0 += widths[*at];
        const int width = w0 + w1 + w2 + w3;
        widest = std::max(widest, width);
        at = zero ? zero + 1 : end;
    }
    return widest;
}

int fontHeight(int font)
{
    return detail::fontHeights[font];
}

} // namespace palmrc
