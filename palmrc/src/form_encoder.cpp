/*
 * Serializes a Form into out as one binary record: a fixed header, a table with one entry per
 * object, and then each object's own record in object order. encodeForm writes the header and
 * reserves the entry table as zeros, then appends each object through encodeObject and patches its
 * entry afterwards. Each entry holds typeCode's number for the object and the record's offset from
 * the form's first byte. The form may be appended to a buffer that already holds data, because
 * every offset is measured from where the form starts.
 */
#include "form.h"

#include <algorithm>

namespace palmrc {

namespace {

constexpr std::uint32_t windowFlags = 0x1200;
constexpr std::uint32_t formUsable = 0x8000;
constexpr std::uint32_t formSaveBehind = 0x0800;
// Each table row gets this height, and each column gets this spacing, in encodeTable.
constexpr std::uint32_t tableRowHeight = 11;
constexpr std::uint32_t tableColumnSpacing = 1;

// Codes 4 to 7 are never produced. The final return 0 is reached only for a value outside the
// listed kinds.
int typeCode(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Field: return 0;
    case ObjectKind::Control: return 1;
    case ObjectKind::List: return 2;
    case ObjectKind::Table: return 3;
    case ObjectKind::Label: return 8;
    case ObjectKind::Title: return 9;
    case ObjectKind::PopupLink: return 10;
    case ObjectKind::Graffiti: return 11;
    case ObjectKind::Gadget: return 12;
    case ObjectKind::Scrollbar: return 13;
    }
    return 0;
}

void putRect(Bytes& out, const Rect& r)
{
    putWord(out, static_cast<std::uint32_t>(r.x));
    putWord(out, static_cast<std::uint32_t>(r.y));
    putWord(out, static_cast<std::uint32_t>(r.w));
    putWord(out, static_cast<std::uint32_t>(r.h));
}

void putZeroTerminated(Bytes& out, const Bytes& text)
{
    putBytes(out, text);
    putByte(out, 0);
}

// Each flag ORs in one bit over the fixed 0x0200 base. For example, usable, editable and
// singleLine give 0x0200|0x8000|0x2000|0x1000 = 0xB200.
void encodeField(Bytes& out, const FormObject& o)
{
    std::uint32_t attr = 0x0200; // insertion point visible
    if (o.usable)
        attr |= 0x8000;
    if (o.editable)
        attr |= 0x2000;
    if (o.singleLine)
        attr |= 0x1000;
    if (o.underlined)
        attr |= 0x0040;
    if (o.numeric)
        attr |= 0x0002;
    putWord(out, static_cast<std::uint32_t>(o.id));
    putRect(out, o.rect);
    putWord(out, attr);
    putZeros(out, 16);
    putWord(out, static_cast<std::uint32_t>(o.maxChars));
    putZeros(out, 8);
    putByte(out, static_cast<std::uint32_t>(o.font));
    putByte(out, 0);
}

void encodeControl(Bytes& out, const FormObject& o)
{
    std::uint32_t attr = 0x4000 | 0x0800; // enabled, left anchor
    if (o.usable)
        attr |= 0x8000;
    // A selector trigger is always framed, while a button is framed only when o.frame is set;
    // other styles never are.
    const bool framed = o.style == ControlStyle::SelectorTrigger || (o.style == ControlStyle::Button && o.frame);
    if (framed)
        attr |= 0x0100;
    putWord(out, static_cast<std::uint32_t>(o.id));
    putRect(out, o.rect);
    putLong(out, 0);
    putWord(out, attr);
    putByte(out, static_cast<std::uint32_t>(o.style));
    putByte(out, static_cast<std::uint32_t>(o.font));
    putByte(out, static_cast<std::uint32_t>(o.group));
    putByte(out, 0);
    putZeroTerminated(out, o.text);
}

// The 4 * itemCount zero bytes reserve one slot per item ahead of itemText. itemText is appended
// exactly as given, with no terminator added here.
void encodeList(Bytes& out, const FormObject& o)
{
    putWord(out, static_cast<std::uint32_t>(o.id));
    putRect(out, o.rect);
    // The 0x4000 bit is always set; usable adds 0x8000.
    putWord(out, o.usable ? 0xC000 : 0x4000);
    putLong(out, 0);
    putWord(out, static_cast<std::uint32_t>(o.itemCount));
    putLong(out, 0);
    putByte(out, static_cast<std::uint32_t>(o.font));
    putByte(out, 0);
    putZeros(out, 8);
    putZeros(out, 4 * o.itemCount);
    putBytes(out, o.itemText);
}

// Column widths are read for indices 0 to columns-1, so columnWidths must hold at least that many
// entries.
void encodeTable(Bytes& out, const FormObject& o)
{
    putWord(out, static_cast<std::uint32_t>(o.id));
    putRect(out, o.rect);
    putWord(out, 0x4000); // editable
    putWord(out, static_cast<std::uint32_t>(o.columns));
    putWord(out, static_cast<std::uint32_t>(o.rows));
    putZeros(out, 6 + 12 + 40);
    for (int c = 0; c < o.columns; ++c) {
        putWord(out, static_cast<std::uint32_t>(o.columnWidths[static_cast<std::size_t>(c)]));
        putWord(out, 0);
        putWord(out, tableColumnSpacing);
        putZeros(out, 12);
    }
    for (int r = 0; r < o.rows; ++r) {
        putWord(out, 0);
        putWord(out, tableRowHeight);
        putLong(out, 0);
        putByte(out, 1); // usable
        putByte(out, 1); // selectable
        putWord(out, 0);
    }
    // Eight zero bytes are written per cell. For example, 3 rows by 2 columns add 48 bytes.
    putZeros(out, 8 * static_cast<std::size_t>(o.rows) * static_cast<std::size_t>(o.columns));
}

// Each kind has its own field order. Labels write only x and y of rect, a gadget puts its usable
// word before its rect, and a scrollbar puts its rect before its id. PopupLink and Graffiti
// records carry only two words each.
void encodeObject(Bytes& out, const FormObject& o)
{
    switch (o.kind) {
    case ObjectKind::Field: encodeField(out, o); break;
    case ObjectKind::Control: encodeControl(out, o); break;
    case ObjectKind::List: encodeList(out, o); break;
    case ObjectKind::Table: encodeTable(out, o); break;
    case ObjectKind::Label:
        putWord(out, static_cast<std::uint32_t>(o.id));
        putWord(out, static_cast<std::uint32_t>(o.rect.x));
        putWord(out, static_cast<std::uint32_t>(o.rect.y));
        putWord(out, o.usable ? 0x8000 : 0);
        putByte(out, static_cast<std::uint32_t>(o.font));
        putByte(out, 0);
        putLong(out, 0);
        putZeroTerminated(out, o.text);
        break;
    case ObjectKind::Title:
        putZeros(out, 8 + 4); // a title has no position
        putZeroTerminated(out, o.text);
        break;
    case ObjectKind::PopupLink:
        putWord(out, static_cast<std::uint32_t>(o.id));
        putWord(out, static_cast<std::uint32_t>(o.listId));
        break;
    case ObjectKind::Graffiti:
        putWord(out, static_cast<std::uint32_t>(o.rect.x));
        putWord(out, static_cast<std::uint32_t>(o.rect.y));
        break;
    case ObjectKind::Gadget:
        putWord(out, static_cast<std::uint32_t>(o.id));
        putWord(out, o.usable ? 0xC000 : 0x4000);
        putRect(out, o.rect);
        putZeros(out, 8);
        break;
    case ObjectKind::Scrollbar:
        putRect(out, o.rect);
        putWord(out, static_cast<std::uint32_t>(o.id));
        putByte(out, o.usable ? 0x80 : 0);
        putByte(out, 0);
        putWord(out, static_cast<std::uint32_t>(o.value));
        putWord(out, static_cast<std::uint32_t>(o.minValue));
        putWord(out, static_cast<std::uint32_t>(o.maxValue));
        putWord(out, static_cast<std::uint32_t>(o.pageSize));
        putLong(out, 0);
        break;
    }
}

} // namespace

// Mirrors the bytes encodeTable writes when a word is two bytes and a long is four: a 74-byte
// head, 18 bytes per column, 12 per row and 8 per cell. For example, 2 rows and 3 columns give 74
// + 54 + 24 + 48 = 200.
std::size_t tableRecordSize(int rows, int columns)
{
    const auto r = static_cast<std::size_t>(rows);
    const auto c = static_cast<std::size_t>(columns);
    return 74 + 18 * c + 12 * r + 8 * r * c;
}

void encodeForm(const Form& form, Bytes& out)
{
    // All object offsets are relative to formAt, not to the start of out.
    const std::size_t formAt = out.size();
    putWord(out, 0); // display width
    putWord(out, 0); // display height
    putLong(out, 0);
    putWord(out, windowFlags);
    putRect(out, form.bounds);
    putZeros(out, 8 + 4);
    putWord(out, form.frame ? 1 : 0);
    putZeros(out, 8);
    putWord(out, static_cast<std::uint32_t>(form.id));
    // With saveBehind the word is 0x8000|0x0800 = 0x8800; otherwise it is 0x8000.
    putWord(out, formUsable | (form.saveBehind ? formSaveBehind : 0));
    putZeros(out, 10);
    putWord(out, 0); // focus
    putWord(out, 0); // default button
    putWord(out, 0); // help
    putWord(out, 0); // menu
    putWord(out, static_cast<std::uint32_t>(form.objects.size()));
    putLong(out, 0);

    // The entry table is zero-filled first because an offset is known only once the record before
    // it has been written.
    const std::size_t listAt = out.size();
    putZeros(out, objectEntrySize * form.objects.size());
    for (std::size_t i = 0; i < form.objects.size(); ++i) {
        const FormObject& o = form.objects[i];
        const std::size_t recordAt = out.size();
        encodeObject(out, o);
        // A record of odd length gets one zero byte, so every record's length is even.
        if ((out.size() - recordAt) % 2 != 0)
            putByte(out, 0);
        const auto offset = static_cast<std::uint32_t>(recordAt - formAt);
        // The entry pointer is taken only after the record is appended, so growth of out during
        // encodeObject cannot leave it stale. The offset is stored high byte first in entry bytes
        // 2 to 5.
        std::uint8_t* entry = out.data() + listAt + objectEntrySize * i;
        entry[0] = static_cast<std::uint8_t>(typeCode(o.kind));
        entry[1] = 0;
        entry[2] = static_cast<std::uint8_t>(offset >> 24);
        entry[3] = static_cast<std::uint8_t>(offset >> 16);
        entry[4] = static_cast<std::uint8_t>(offset >> 8);
        entry[5] = static_cast<std::uint8_t>(offset);
    }
}

} // namespace palmrc
