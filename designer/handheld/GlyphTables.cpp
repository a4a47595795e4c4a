#include "GlyphTables.h"

#include <QFile>
#include <QList>

namespace tessaly {

namespace {

// Our own files, a few tens of kilobytes: anything larger is not one of them.
constexpr qint64 largestTable = 1 << 20;

} // namespace

bool GlyphTables::hasTable(int font)
{
    return table(font) != nullptr;
}

const GlyphTables::Table* GlyphTables::table(int font)
{
    static const Table standard = load(":/handheld/glyphs/standard.txt");
    static const Table bold = load(":/handheld/glyphs/bold.txt");
    static const Table large = load(":/handheld/glyphs/large.txt");
    switch (font) {
    case 0: return &standard;
    case 1: return &bold;
    case 2: return &large;
    default: return nullptr;
    }
}

GlyphTables::Table GlyphTables::load(const char* resource)
{
    // A line "0xHH name" begins a glyph; its rows follow, "#" for ink, up to a blank line. Lines
    // starting with "#" before the first glyph are the file's notes.
    Table glyphs;
    QFile file(QString::fromLatin1(resource));
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestTable)
        return glyphs;
    const QList<QByteArray> lines = file.read(largestTable).split('\n');
    Glyph* current = nullptr;
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.isEmpty()) {
            current = nullptr;
            continue;
        }
        if (line.startsWith("0x")) {
            bool ok = false;
            const int byte = line.mid(2, 2).toInt(&ok, 16);
            current = ok && byte >= 0 && byte < 256 ? &glyphs[size_t(byte)] : nullptr;
            if (current)
                *current = Glyph{};
            continue;
        }
        if (!current)
            continue;
        if (current->height > 0 && line.size() != current->width) {
            *current = Glyph{}; // rows of different widths: not a glyph we can place
            current = nullptr;
            continue;
        }
        current->width = int(line.size());
        ++current->height;
        for (const char c : line)
            current->ink.push_back(c == '#' ? 1 : 0);
    }
    return glyphs;
}

const std::vector<quint8>* GlyphTables::ink(int font, quint8 c, int width, int height)
{
    const Table* glyphs = table(font);
    if (!glyphs)
        return nullptr;
    const Glyph& g = (*glyphs)[c];
    return g.width == width && g.height == height ? &g.ink : nullptr;
}

} // namespace tessaly
