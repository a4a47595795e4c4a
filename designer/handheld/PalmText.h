#pragma once

#include "ScreenCanvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QtGlobal>

#include <array>
#include <optional>
#include <utility>

#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessaly {

// Text in the handheld's built-in fonts. Every character takes exactly the width the Palm font
// tables give it (palmrc's, the compiler's own), so positions, line widths and cuts are the
// handheld's. The three text fonts (standard, bold, large) are drawn from one-bit glyphs made for
// their sizes (GlyphTables); the symbol fonts' pictures are drawn here, and the shapes of the
// two remaining large fonts come from a free desktop font. A font number the tables do not know is drawn as the
// standard font. Needs a QGuiApplication (the offscreen platform will do) for the desktop font.
class PalmText {
public:
    static int width(int font, std::string_view text);
    static int charWidth(int font, quint8 c);
    static int height(int font);

    // Draws `text` on one line whose top is at `y`, starting at `x`, and returns the x after it.
    // Nothing is drawn outside the canvas's clip rectangle.
    int draw(ScreenCanvas& canvas, int font, std::string_view text, int x, int y, QRgb colour);

private:
    struct Glyph {
        int width = 0;
        int height = 0;
        std::vector<quint8> ink; // width × height, 1 where the glyph has a pixel
    };
    const Glyph& glyph(int font, quint8 c);

    std::unordered_map<int, Glyph> m_glyphs;                              // by font × 256 + character
    std::array<std::optional<std::pair<QFont, QFontMetrics>>, 8> m_fonts; // the desktop font of each Palm font
};

} // namespace tessaly
