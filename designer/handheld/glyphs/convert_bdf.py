#!/usr/bin/env python3
"""Writes the handheld view's glyph tables from BDF fonts, once; the tables are kept in the
repository and read by PalmText, so this script is not part of the build.

    python3 convert_bdf.py FONT_NUMBER FONT.bdf ASCENT NAME > NAME.txt

FONT_NUMBER is the Palm font (0 standard, 1 bold, 2 large), ASCENT the rows above its baseline.
Each glyph keeps the Palm advance width of ../../../palmrc/font-widths.csv (which the handheld's
layout follows) and the font's height; the BDF glyph is put on the baseline at its own left offset.
A glyph much narrower than its advance is centred in it. A glyph
wider than its advance less one free column is narrowed by merging its two most alike
neighbouring columns, again and again (a stroke is never lost, as it would be by scaling); one
taller than the cell loses the blank rows inside it first, then the most alike neighbouring rows.
Then, so that l, I and 1 differ, a lower-case l whose top is level with the capital I's rises
one row above it, and ends in a tail to the right of its foot where there is room. The soft hyphen is drawn as the hyphen, whose width it has.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTHS = os.path.join(HERE, '..', '..', '..', 'palmrc', 'font-widths.csv')
HEIGHTS = os.path.join(HERE, '..', '..', '..', 'palmrc', 'font-heights.csv')


def read_table(path, columns):
    table = {}
    for line in open(path):
        if line.startswith('font'):
            continue
        values = list(map(int, line.strip().split(',')))
        table[tuple(values[:columns - 1])] = values[-1]
    return table


def read_bdf(path):
    glyphs = {}
    lines = open(path, encoding='latin-1').read().split('\n')
    i = 0
    encoding = width = None
    box = (0, 0, 0, 0)
    while i < len(lines):
        line = lines[i]
        if line.startswith('ENCODING'):
            encoding = int(line.split()[1])
        elif line.startswith('BBX'):
            box = tuple(map(int, line.split()[1:]))
        elif line == 'BITMAP':
            rows = []
            i += 1
            while lines[i] != 'ENDCHAR':
                value = int(lines[i], 16)
                bits = len(lines[i]) * 4
                rows.append([(value >> (bits - 1 - k)) & 1 for k in range(box[0])])
                i += 1
            glyphs[encoding] = dict(w=box[0], h=box[1], x=box[2], y=box[3], rows=rows)
        i += 1
    return glyphs


def merge_most_alike(lines):
    best = min(range(len(lines) - 1), key=lambda k: sum(a != b for a, b in zip(lines[k], lines[k + 1])))
    lines[best] = [a | b for a, b in zip(lines[best], lines[best + 1])]
    del lines[best + 1]


def narrow(rows, room):
    columns = [list(c) for c in zip(*rows)]
    while len(columns) > max(room, 1):
        merge_most_alike(columns)
    return [list(r) for r in zip(*columns)]


def shorten(rows, top):
    while top < 0 and len(rows) > 1:
        blank = [k for k in range(1, len(rows) - 1) if not any(rows[k])]
        if blank:
            del rows[blank[0]]
        else:
            merge_most_alike(rows)
        top += 1
    return rows, max(top, 0)


def cell(glyph, width, height, ascent):
    out = [[0] * width for _ in range(height)]
    if glyph is None or width == 0:
        return out
    rows = [r[:] for r in glyph['rows']]
    inked = [x for x in range(glyph['w']) if any(r[x] for r in rows)]
    if not inked:
        return out
    rows = [r[inked[0]:inked[-1] + 1] for r in rows]
    room = width - 1 if width > 2 else width
    if len(rows[0]) > room:
        rows = narrow(rows, room)
    left = max(0, glyph['x'] + inked[0])
    if left + len(rows[0]) > room:
        left = max(0, room - len(rows[0]))
    # A glyph much narrower than its Palm advance sits in its middle, not at its left, so that a
    # word does not gape after it.
    if room - len(rows[0]) - left >= left + 2:
        left = (room - len(rows[0]) + 1) // 2
    rows, top = shorten(rows, ascent - (glyph['y'] + glyph['h']))
    for y, row in enumerate(rows):
        for x, ink in enumerate(row):
            if ink and top + y < height and left + x < width:
                out[top + y][left + x] = 1
    return out


def unicode_of(byte):
    try:
        return ord(bytes([byte]).decode('cp1252'))
    except UnicodeDecodeError:
        return None


def top_row(picture):
    return next((y for y, row in enumerate(picture) if any(row)), None)


def add_tail(picture, width, capital_i):
    """Ends an l in a pixel to the right of its foot: in the free column beside it, or, where its
    advance has none, after moving it one column left, unless that is where the capital I stands."""
    columns = [x for x in range(width) if any(row[x] for row in picture)]
    if not columns:
        return
    right = columns[-1]
    if right + 1 >= width:
        taken = [x for x in range(len(capital_i[0])) if any(row[x] for row in capital_i)]
        if columns[0] == 0 or columns[0] - 1 in taken:
            return
        for row in picture:
            for x in columns:
                row[x - 1], row[x] = row[x], 0
        right -= 1
    bottom = max(y for y, row in enumerate(picture) if row[right])
    picture[bottom][right + 1] = 1


def main():
    font, path, ascent, name = int(sys.argv[1]), sys.argv[2], int(sys.argv[3]), sys.argv[4]
    widths = read_table(WIDTHS, 3)
    height = read_table(HEIGHTS, 2)[(font,)]
    glyphs = read_bdf(path)
    pictures = {}
    for byte in range(0x20, 0x100):
        code = unicode_of(byte)
        if code is None or byte == 0x7F:
            continue
        source = ord('-') if code == 0xAD else code
        pictures[byte] = cell(glyphs.get(source) if code not in (0x20, 0xA0) else None,
                              widths[(font, byte)], height, ascent)
    l, capital_i = pictures[ord('l')], pictures[ord('I')]
    if top_row(l) is not None and top_row(l) == top_row(capital_i) and top_row(l) > 0:
        y = top_row(l)
        l[y - 1] = l[y][:]
    add_tail(l, widths[(font, ord('l'))], capital_i)
    print('# The %s font (Palm font %d) of the handheld view: %d rows a glyph, each row as wide as the'
          % (name, font, height))
    print('# character\'s Palm advance; "#" is ink, "." paper. Each glyph follows a line naming its')
    print('# windows-1252 byte. Converted with convert_bdf.py from %s of Debian\'s' % os.path.basename(path))
    print('# xfonts-75dpi (Adobe Helvetica, 75 dpi); its copyright and permission notice are in LICENSE.')
    for byte, picture in sorted(pictures.items()):
        print()
        print('0x%02X %s' % (byte, chr(unicode_of(byte)) if byte not in (0x20, 0xA0, 0xAD) else
                              {0x20: 'space', 0xA0: 'no-break space', 0xAD: 'soft hyphen'}[byte]))
        for row in picture:
            print(''.join('#' if v else '.' for v in row))


if __name__ == '__main__':
    main()
