#include "palmrc/fonts.h"

namespace palmrc {

bool isKnownFont(int font) { return font >= 0 && font < kFontCount; }

int textWidth(int font, const Bytes& text)
{
    int width = 0;
    for (std::uint8_t c : text)
        width += detail::kCharWidths[font][c];
    return width;
}

int fontHeight(int font) { return detail::kFontHeights[font]; }

} // namespace palmrc
