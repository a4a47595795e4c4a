#pragma once

#include <QtGlobal>

#include <array>
#include <vector>

namespace tessaly {

// The one-bit glyphs of the handheld's three text fonts (standard, bold, large), read from the
// readable tables kept in glyphs/ (built in as Qt resources). Each glyph is as wide as the Palm
// font's advance for its character and as tall as the font.
class GlyphTables {
public:
    // Whether `font` is drawn from a table.
    static bool hasTable(int font);
    // The ink of character `c` in `font`, row by row, `width` × `height`, 1 where it has a pixel;
    // null when the table has no glyph of that size for it.
    static const std::vector<quint8>* ink(int font, quint8 c, int width, int height);

private:
    struct Glyph {
        int width = 0;
        int height = 0;
        std::vector<quint8> ink;
    };
    using Table = std::array<Glyph, 256>;
    static const Table* table(int font);
    static Table load(const char* resource);
};

} // namespace tessaly
