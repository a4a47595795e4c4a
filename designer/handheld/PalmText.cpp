/*
 * Measures and draws text in the handheld's fonts. Widths and heights come straight from palmrc's
 * tables, with font numbers it does not know mapped to font 0. PalmText::draw walks the text byte
 * by byte, advances by those widths and takes each visible character's one-bit glyph from a cache
 * filled on first use. A glyph comes from one of three sources, tried in order: pictures drawn
 * here for the symbol fonts, GlyphTables for the fonts it has tables for, or a desktop font drawn
 * with Qt and packed into the Palm character cell. Each desktop font is made once per Palm font
 * and kept with the glyph cache.
 */
#include "PalmText.h"

#include "GlyphTables.h"
#include "HandheldScreen.h"

#include "palmrc/cp1252.h"
#include "palmrc/fonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <array>

namespace tessaly {

namespace {

// Every measuring call goes through this, so widths, heights and drawing all agree on the font
// used for a number palmrc does not know.
int knownFont(int font)
{
    return palmrc::isKnownFont(font) ? font : 0;
}

// Control characters and the five bytes windows-1252 leaves free draw nothing.
char16_t unicodeOf(quint8 c)
{
    // A zero result makes glyph leave the cell blank while the text still advances by the byte's
    // Palm width.
    if (c < 0x20 || c == 0x7F)
        return 0;
    return char16_t(palmrc::cp1252ToUnicode(c));
}

// Where the baseline lies below a line's top, per font: the desktop glyph sits on it.
constexpr std::array<int, palmrc::fontCount> ascents{9, 9, 11, 8, 9, 7, 15, 12};
// Indexed by font number like ascents; desktopFont sets the desktop font's pixel size from it.
constexpr std::array<int, palmrc::fontCount> pixelSizes{11, 11, 14, 10, 11, 8, 18, 14};

bool isSymbolFont(int font)
{
    return palmFont::isSymbol(font);
}

// The pictures of the symbol fonts' characters that our forms and the controls use.
class Picture {
public:
    // The picture draws straight into the glyph's ink vector, which must hold width × height
    // bytes, row by row.
    Picture(int width, int height, std::vector<quint8>& ink) : m_width(width), m_height(height), m_ink(ink) {}

    // Points outside the cell are dropped, so a shape too large for a narrow character is cut off
    // at the cell's edge and never written past the vector.
    void set(int x, int y)
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            m_ink[size_t(y * m_width + x)] = 1;
    }
    // Both ends are included, as in column and box.
    void row(int x1, int x2, int y)
    {
        for (int x = x1; x <= x2; ++x)
            set(x, y);
    }
    void column(int x, int y1, int y2)
    {
        for (int y = y1; y <= y2; ++y)
            set(x, y);
    }
    // The four edges share their corner pixels, so the frame is closed with nothing drawn twice
    // out of place.
    void box(int x1, int y1, int x2, int y2)
    {
        row(x1, x2, y1);
        row(x1, x2, y2);
        column(x1, y1, y2);
        column(x2, y1, y2);
    }
    // A filled triangle pointing down (or up) whose widest row is `width` pixels at `x`.
    void triangle(int x, int top, int width, bool down)
    {
        // Each row is one pixel shorter at both ends. For width 7: rows = 4, covering x to x+6,
        // x+1 to x+5, x+2 to x+4 and x+3 alone, listed top down when down is true and bottom up
        // otherwise.
        const int rows = (width + 1) / 2;
        for (int i = 0; i < rows; ++i)
            row(x + i, x + width - 1 - i, down ? top + i : top + rows - 1 - i);
    }
    void check(int x, int y)
    {
        // A bold tick whose foot is at (x + 3, y + 6).
        for (int i = 0; i < 3; ++i) {
            set(x + i, y + 3 + i);
            set(x + i, y + 4 + i);
        }
        // Each stroke is two pixels thick: the second set of each pair lies one row lower.
        for (int i = 0; i < 5; ++i) {
            set(x + 3 + i, y + 5 - i);
            set(x + 3 + i, y + 6 - i);
        }
    }

private:
    int m_width;
    int m_height;
    std::vector<quint8>& m_ink;
};

// `width` is the cell's Palm width, so arrows and triangles scale with the cell the font tables
// give the character.
void drawSymbol(int font, quint8 c, Picture& p, int width)
{
    // Character 0 is an empty box and 1 the same box with a tick in it; any other character of
    // this font stays blank.
    if (font == palmFont::symbol11) { // check boxes
        if (c == 0 || c == 1) {
            p.box(1, 1, 10, 10);
            if (c == 1)
                p.check(2, 1);
        }
        return;
    }
    // Both arrow pairs start at row 2 and are one pixel narrower than the cell.
    if (font == palmFont::symbol7) { // the small scroll arrows
        if (c == 1 || c == 3)
            p.triangle(0, 2, width - 1, false);
        if (c == 2 || c == 4)
            p.triangle(0, 2, width - 1, true);
        return;
    }
    // Characters not listed here draw nothing.
    switch (c) {
    case 0x03: // left and right arrows
    case 0x04:
        for (int i = 0; i < 4; ++i)
            p.column(c == 0x03 ? 2 + i : width - 3 - i, 5 - i, 5 + i);
        break;
    case 0x05: p.triangle(1, 2, width - 2, false); break;
    case 0x06: p.triangle(1, 3, width - 2, true); break;
    case 0x07: p.triangle(2, 4, 7, true); break;
    case 0x08: p.triangle(2, 3, 7, false); break;
    case 0x09: // memo: a page of lines
        p.box(0, 1, 5, 9);
        p.row(2, 3, 3);
        p.row(2, 3, 5);
        p.row(2, 3, 7);
        break;
    case 0x0A: // help
        p.set(1, 2);
        p.column(1, 4, 8);
        break;
    case 0x0B: // note: a page with a folded corner
    case 0x0C:
        p.row(0, 2, 1);
        p.set(3, 2);
        p.set(4, 3);
        p.column(0, 1, 8);
        p.column(4, 3, 8);
        p.row(0, 4, 8);
        p.row(2, 4, 3);
        p.column(2, 1, 3);
        if (c == 0x0C)
            for (int y = 4; y < 8; ++y)
                p.row(1, 3, y);
        break;
    case 0x0D: // caps lock: an up arrow standing on a bar
    case 0x0F: // upper case shift: an up arrow
        for (int i = 0; i < 4; ++i) {
            p.set(3 - i, 1 + i);
            p.set(3 + i, 1 + i);
        }
        p.row(0, 1, 4);
        p.row(5, 6, 4);
        p.column(2, 4, 7);
        p.column(4, 4, 7);
        p.row(2, 4, 7);
        if (c == 0x0D)
            p.row(1, 5, 9);
        break;
    case 0x10: // punctuation shift: a dot
        p.row(2, 4, 4);
        p.row(2, 4, 5);
        p.row(2, 4, 6);
        break;
    case 0x11: // extended shift: a stroke
        for (int i = 0; i < 6; ++i)
            p.set(1 + i, 7 - i);
        break;
    case 0x16: p.check(0, 1); break;
    default: break;
    }
}

// The families are tried in order; the first one the system has is used.
QFont desktopFont(int font)
{
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans Narrow"),
        QStringLiteral("Arial"), QStringLiteral("Sans Serif")});
    f.setStyleHint(QFont::SansSerif);
    // No antialiasing, since desktopGlyph keeps only pixels at least half opaque.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setPixelSize(pixelSizes[size_t(font)]);
    f.setBold(
        font == palmFont::bold || font == palmFont::large || font == palmFont::led || font == palmFont::largeBold);
    return f;
}

// The desktop font's glyph in a Palm character cell, one pixel kept free on its right as the Palm
// fonts do. A glyph wider than that is narrowed by merging neighbouring columns, so that no stroke
// is lost (scaling would drop thin ones).
std::vector<quint8> desktopGlyph(
    const QFont& f, const QFontMetrics& metrics, int font, char16_t unicode, int width, int height)
{
    // Returned blank when the character has no bounding box or no pixel reaches the threshold.
    std::vector<quint8> ink(size_t(width * height), 0);
    const QString text{QChar(unicode)};
    const QRect box = metrics.boundingRect(text);
    if (box.isEmpty())
        return ink;
    // Two columns wider than the glyph's box, and exactly the cell's height, so anything below the
    // cell is cut off.
    QImage drawn(box.width() + 2, height, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.setFont(f);
        painter.setPen(Qt::black);
        // Shifts the glyph so its box starts at column 1, and puts the baseline at the font's
        // ascent.
        painter.drawText(1 - box.left(), ascents[size_t(font)], text);
    }
    // Finds the first and last columns holding ink, so any empty margin of the desktop glyph is
    // dropped.
    int first = drawn.width(), last = -1;
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x)
            if (qAlpha(line[x]) >= 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    }
    if (last < first)
        return ink;
    const int inkWidth = last - first + 1;
    // Keeps the cell's last column free unless the cell is only one pixel wide.
    const int room = width > 1 ? width - 1 : width;
    // A narrower glyph is centred: 3 columns of ink in a room of 5 start at column 1.
    const int offset = inkWidth < room ? (room - inkWidth) / 2 : 0;
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = first; x <= last; ++x) {
            if (qAlpha(line[x]) < 128)
                continue;
            // A wider glyph merges columns: 8 columns of ink in a room of 5 map to 0, 0, 1, 1, 2,
            // 3, 3, 4, so no column of ink is lost.
            const int column = inkWidth <= room ? offset + (x - first) : (x - first) * room / inkWidth;
            ink[size_t(y * width + column)] = 1;
        }
    }
    return ink;
}

} // namespace

int PalmText::width(int font, std::string_view text)
{
    return palmrc::textWidth(knownFont(font), text);
}

int PalmText::charWidth(int font, quint8 c)
{
    return palmrc::charWidth(knownFont(font), c);
}

int PalmText::height(int font)
{
    return palmrc::fontHeight(knownFont(font));
}

// The returned reference stays valid after later insertions, as unordered_map never moves its
// elements.
const PalmText::Glyph& PalmText::glyph(int font, quint8 c)
{
    // The character is below 256, so each font gets its own block of 256 keys.
    const int key = font * 256 + c;
    const auto found = m_glyphs.find(key);
    if (found != m_glyphs.end())
        return found->second;

    Glyph g;
    g.width = charWidth(font, c);
    g.height = height(font);
    // Starts blank: a character with no picture, no table entry or nothing to draw still takes its
    // width.
    g.ink.assign(size_t(g.width * g.height), 0);
    const char16_t unicode = unicodeOf(c);
    // The desktop font is tried only when the font is neither a symbol font nor has a table, the
    // character has width and something to draw, and it is not a space or no-break space.
    if (isSymbolFont(font)) {
        Picture picture(g.width, g.height, g.ink);
        drawSymbol(font, c, picture, g.width);
    } else if (GlyphTables::hasTable(font)) {
        if (const std::vector<quint8>* ink = GlyphTables::ink(font, c, g.width, g.height))
            g.ink = *ink;
    } else if (g.width > 0 && unicode != 0 && unicode != u' ' && unicode != 0xA0) {
        // Made once per font and kept, since making the font and its metrics for every glyph would
        // repeat the same work.
        if (!m_fonts[size_t(font)]) {
            const QFont f = desktopFont(font);
            m_fonts[size_t(font)].emplace(f, QFontMetrics(f));
        }
        const auto& [f, metrics] = *m_fonts[size_t(font)];
        g.ink = desktopGlyph(f, metrics, font, unicode, g.width, g.height);
    }
    return m_glyphs.emplace(key, std::move(g)).first->second;
}

// The font is normalized before glyph and charWidth see it, so the cache is keyed by the font
// actually drawn.
int PalmText::draw(ScreenCanvas& canvas, int font, std::string_view text, int x, int y, QRgb colour)
{
    font = knownFont(font);
    const QRect clip = canvas.clip();
    for (const char ch : text) {
        const quint8 c = quint8(ch);
        const int w = charWidth(font, c);
        // A character entirely left or right of the clip is skipped without building its glyph;
        // canvas.pixel clips the rest.
        if (x + w > clip.left() && x <= clip.right()) {
            const Glyph& g = glyph(font, c);
            for (int gy = 0; gy < g.height; ++gy)
                for (int gx = 0; gx < g.width; ++gx)
                    if (g.ink[size_t(gy * g.width + gx)])
                        canvas.pixel(x + gx, y + gy, colour);
        }
        // Advances even for skipped characters, so the returned x is always the text's full width
        // after the start.
        x += w;
    }
    return x;
}

} // namespace tessaly
