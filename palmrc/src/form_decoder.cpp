// A compiled form read back into its objects. Each record is read where the object list says it
// lies, every read checked against the record's end; then the objects are encoded again, and any
// byte that comes out different is something our compiler never writes.
#include "form.h"
#include "palmrc/fonts.h"
#include "palmrc/form_decoder.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace palmrc {

namespace {

// The offset in the form header of the 16-bit object count. The object list itself starts at
// formHeaderSize.
constexpr std::size_t objectCountAt = 62;

// A view of one record, or of the whole form, that reads big-endian values. Only has() and text()
// check bounds.
class Record {
public:
    Record(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t size() const { return data_.size(); }
    // Written as n <= size - at after checking at <= size, so a huge `at` or `n` cannot overflow
    // an addition.
    bool has(std::size_t at, std::size_t n) const { return at <= data_.size() && n <= data_.size() - at; }
    // The callers check has() first.
    int byte(std::size_t at) const { return data_[at]; }
    int word(std::size_t at) const { return data_[at] << 8 | data_[at + 1]; }
    // Two bytes read as a signed 16-bit value: FF FE gives -2.
    int signedWord(std::size_t at) const { return static_cast<std::int16_t>(static_cast<std::uint16_t>(word(at))); }
    std::uint32_t longWord(std::size_t at) const
    {
        // Two words, high one first: 00 01 00 02 gives 0x00010002.
        return static_cast<std::uint32_t>(word(at)) << 16 | static_cast<std::uint32_t>(word(at + 2));
    }
    Bounds bounds(std::size_t at) const
    {
        return Bounds{signedWord(at), signedWord(at + 2), signedWord(at + 4), signedWord(at + 6)};
    }
    // The zero-ended text starting at `at`; nothing when no zero ends it inside the record.
    std::optional<std::string> text(std::size_t& at) const
    {
        // An `at` equal to the size passes this check but finds no zero, so it gives no text.
        if (at > data_.size())
            return std::nullopt;
        const auto begin = data_.begin() + static_cast<std::ptrdiff_t>(at);
        const auto zero = std::find(begin, data_.end(), std::uint8_t{0});
        if (zero == data_.end())
            return std::nullopt;
        // Moves `at` past the zero, so repeated calls read consecutive texts, as the list items
        // are read.
        at += static_cast<std::size_t>(zero - begin) + 1;
        return std::string(begin, zero);
    }

private:
    std::span<const std::uint8_t> data_;
};

// Each kind's decoder fills `o` from its record, or returns why it cannot. The opening they share
// (the record's least size, the kind, and for most the id and the bounds) is read before, from the
// kind's row in recordKinds.

std::string decodeField(const Record& r, DecodedObject& o)
{
    // Attribute bits not read here are not lost unnoticed: the re-encode comparison in decodeForm
    // reports any the compiler would not write.
    const int attr = r.word(10);
    o.usable = attr & 0x8000;
    o.editable = attr & 0x2000;
    o.multipleLines = !(attr & 0x1000);
    o.underlined = attr & 0x0040;
    o.numeric = attr & 0x0002;
    o.maxChars = r.word(28);
    o.font = r.byte(38);
    return {};
}

std::string decodeControl(const Record& r, DecodedObject& o)
{
    const int attr = r.word(14);
    o.usable = attr & 0x8000;
    o.enabled = attr & 0x4000;
    o.leftAnchor = attr & 0x0800;
    // Any of the three frame bits counts as framed. Which bit pattern the compiler writes is then
    // checked when the form is encoded again.
    o.framed = attr & 0x0700;
    // These are the stored values of ControlStyle in form.h.
    switch (r.byte(16)) {
    case 0: o.control = ControlKind::Button; break;
    case 2: o.control = ControlKind::Checkbox; break;
    case 3: o.control = ControlKind::PopupTrigger; break;
    case 4: o.control = ControlKind::SelectorTrigger; break;
    default: return "control style " + std::to_string(r.byte(16)) + " is not one the compiler writes";
    }
    o.font = r.byte(17);
    o.group = r.byte(18);
    // The text starts right after the 20 bytes that the recordKinds size check guarantees.
    std::size_t at = 20;
    const std::optional<std::string> text = r.text(at);
    if (!text)
        return "the control's text has no end";
    o.text = *text;
    return {};
}

std::string decodeList(const Record& r, DecodedObject& o)
{
    const int attr = r.word(10);
    o.usable = attr & 0x8000;
    o.enabled = attr & 0x4000;
    o.font = r.byte(22);
    // Item texts follow a table of 4 bytes per item after the 32-byte fixed part. For example, 3
    // items put the first text at 32 + 12 = 44.
    const auto count = static_cast<std::size_t>(r.word(16));
    if (!r.has(32, 4 * count))
        return "the list's " + std::to_string(count) + " items do not fit in its record";
    std::size_t at = 32 + 4 * count;
    o.items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::optional<std::string> item = r.text(at);
        if (!item)
            return "item " + std::to_string(i + 1) + " of the list has no end";
        o.items.push_back(std::move(*item));
    }
    return {};
}

std::string decodeTable(const Record& r, DecodedObject& o)
{
    const auto columns = static_cast<std::size_t>(r.word(12));
    const auto rows = static_cast<std::size_t>(r.word(14));
    // A fixed 74 bytes, plus 18 per column, 12 per row and 8 per cell. For example, 2 rows and 3
    // columns need 74 + 54 + 24 + 48 = 200 bytes.
    const std::size_t size = 74 + 18 * columns + 12 * rows + 8 * rows * columns;
    if (r.size() < size)
        return "the table's " + std::to_string(rows) + " rows and " + std::to_string(columns)
            + " columns do not fit in its record";
    o.rows = static_cast<int>(rows);
    for (std::size_t c = 0; c < columns; ++c)
        o.columnWidths.push_back(r.signedWord(74 + 18 * c));
    if (columns > 0)
        o.columnSpacing = r.signedWord(74 + 4);
    if (rows > 0)
        o.rowHeight = r.signedWord(74 + 18 * columns + 2);
    return {};
}

std::string decodeLabel(const Record& r, DecodedObject& o)
{
    // A label opens with its ID and a position, not full bounds, so recordKinds leaves it to read
    // its own opening.
    o.id = r.word(0);
    o.usable = r.word(6) & 0x8000;
    o.font = r.byte(8);
    std::size_t at = 14;
    const std::optional<std::string> text = r.text(at);
    if (!text)
        return "the label's text has no end";
    o.text = *text;
    // The compiler measures every label, so it refuses one in a font it has no widths for.
    if (!isKnownFont(o.font))
        return "the label's font " + std::to_string(o.font) + " is not one of the handheld's fonts";
    // The size is computed, not read. For example, a text 40 wide in a font 11 high gives 40 × 12.
    o.bounds = Bounds{r.signedWord(2), r.signedWord(4), textWidth(o.font, o.text), fontHeight(o.font) + 1};
    return {};
}

std::string decodeTitle(const Record& r, DecodedObject& o)
{
    // The text follows a 12-byte fixed part. The least size of 0 in recordKinds is enough, because
    // text() fails when the record holds no zero after `at`.
    std::size_t at = 12;
    const std::optional<std::string> text = r.text(at);
    if (!text)
        return "the title's text has no end";
    o.text = *text;
    return {};
}

std::string decodePopupLink(const Record& r, DecodedObject& o)
{
    o.id = r.word(0);
    o.listId = r.word(2);
    return {};
}

std::string decodeGraffitiIndicator(const Record& r, DecodedObject& o)
{
    o.bounds = Bounds{r.signedWord(0), r.signedWord(2), 9, 10};
    return {};
}

std::string decodeGadget(const Record& r, DecodedObject& o)
{
    o.id = r.word(0);
    o.usable = r.word(2) & 0x8000;
    o.bounds = r.bounds(4);
    return {};
}

std::string decodeScrollBar(const Record& r, DecodedObject& o)
{
    o.bounds = r.bounds(0);
    o.id = r.word(8);
    // Only the top bit of byte 10 is read here.
    o.usable = r.byte(10) & 0x80;
    o.value = r.signedWord(12);
    o.minValue = r.signedWord(14);
    o.maxValue = r.signedWord(16);
    o.pageSize = r.signedWord(18);
    return {};
}

// One row per type code the compiler writes. Codes 4 to 7 and any above 13 have no row, so they
// are rejected.
struct RecordKind {
    int typeCode;
    FormObjectKind kind;
    std::size_t leastSize;
    const char* tooShort; // why a shorter record cannot be this kind
    bool opensWithIdAndBounds;
    std::string (*decode)(const Record&, DecodedObject&);
};

// A title's record is its text after a fixed part, which the text's own end check covers.
constexpr RecordKind recordKinds[] = {
    {0, FormObjectKind::Field, 40, "a field record takes 40 bytes", true, decodeField},
    {1, FormObjectKind::Control, 20, "a control record takes 20 bytes and its text", true, decodeControl},
    {2, FormObjectKind::List, 32, "a list record takes 32 bytes and its items", true, decodeList},
    {3, FormObjectKind::Table, 74, "a table record takes 74 bytes and its rows and columns", true, decodeTable},
    {8, FormObjectKind::Label, 14, "a label record takes 14 bytes and its text", false, decodeLabel},
    {9, FormObjectKind::Title, 0, "", false, decodeTitle},
    {10, FormObjectKind::PopupLink, 4, "a popup link takes 4 bytes", false, decodePopupLink},
    {11, FormObjectKind::GraffitiIndicator, 4, "a graffiti state indicator takes 4 bytes", false,
        decodeGraffitiIndicator},
    {12, FormObjectKind::Gadget, 20, "a gadget takes 20 bytes", false, decodeGadget},
    {13, FormObjectKind::ScrollBar, 24, "a scroll bar takes 24 bytes", false, decodeScrollBar},
};

std::string decodeObject(int typeCode, const Record& r, DecodedObject& o)
{
    const auto row = std::find_if(std::begin(recordKinds), std::end(recordKinds),
        [typeCode](const RecordKind& k) { return k.typeCode == typeCode; });
    if (row == std::end(recordKinds))
        return "type code " + std::to_string(typeCode) + " is not one the compiler writes";
    // Checked before any decoder runs, so each decoder may read fixed offsets below leastSize
    // without calling has(). The highest such read, a scroll bar's word at 18, ends below 24.
    if (!r.has(0, row->leastSize))
        return row->tooShort;
    o.kind = row->kind;
    // Field, control, list and table records open with the ID at 0 and the bounds at 2.
    if (row->opensWithIdAndBounds) {
        o.id = r.word(0);
        o.bounds = r.bounds(2);
    }
    return row->decode(r, o);
}

std::string hexOffset(std::size_t at)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    // The do-while writes at least one digit: 0 gives "0x0" and 255 gives "0xFF".
    do {
        text.insert(text.begin(), digits[at % 16]);
        at /= 16;
    } while (at != 0);
    return "0x" + text;
}

// Where byte `at` belongs, for an error message.
std::string partAt(std::size_t at, const std::vector<std::size_t>& recordStarts)
{
    // With records at 80 and 120, byte 100 is in object 0 and byte 130 in object 1. Bytes after
    // the last start count as the last object.
    if (at < formHeaderSize)
        return "the form header";
    if (recordStarts.empty() || at < recordStarts.front())
        return "the object list";
    const auto next = std::upper_bound(recordStarts.begin(), recordStarts.end(), at);
    return "object " + std::to_string(next - recordStarts.begin() - 1);
}

FormDecodeResult formFailure(std::string error)
{
    FormDecodeResult result;
    result.error = std::move(error);
    return result;
}

} // namespace

FormDecodeResult decodeForm(std::span<const std::uint8_t> data)
{
    const Record whole(data);
    // The header must be present before any of its fields is read.
    if (!whole.has(0, formHeaderSize))
        return formFailure("The form has " + std::to_string(data.size()) + " bytes; its header alone takes "
            + std::to_string(formHeaderSize));
    FormDecodeResult result;
    DecodedForm& form = result.form;
    // The header holds the bounds at 10, the frame word at 30 and the ID at 40; bit 0x0800 of the
    // word at 42 is save-behind.
    form.bounds = whole.bounds(10);
    form.framed = whole.word(30) != 0;
    form.id = whole.word(40);
    form.saveBehind = whole.word(42) & 0x0800;

    const auto count = static_cast<std::size_t>(whole.word(objectCountAt));
    const std::size_t firstRecord = formHeaderSize + objectEntrySize * count;
    // Each entry is 6 bytes: the type code in its first byte and the record's offset as a 32-bit
    // value at +2.
    if (!whole.has(formHeaderSize, objectEntrySize * count))
        return formFailure("The form's list of " + std::to_string(count) + " objects runs past its end");

    // Records follow one another in list order, the first right after the list, the last ending
    // with the form; the next record's start is where one ends.
    std::vector<std::size_t> starts(count);
    for (std::size_t i = 0; i < count; ++i) {
        starts[i] = whole.longWord(formHeaderSize + objectEntrySize * i + 2);
        // The first record must start exactly at the list's end, and each later one at least a
        // byte after the one before. For example, with two objects the list ends at 80: starts of
        // 80 and 120 pass, while 80 and 80 fail.
        const std::size_t expectedMin = i == 0 ? firstRecord : starts[i - 1] + 1;
        if ((i == 0 && starts[i] != firstRecord) || starts[i] < expectedMin || starts[i] > data.size())
            return formFailure("Object " + std::to_string(i) + " lies at " + hexOffset(starts[i])
                + ", outside the place the form has for it");
    }

    form.objects.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Each record runs to the next start or to the form's end, so a record's reads cannot
        // reach its neighbour's bytes.
        const std::size_t end = i + 1 < count ? starts[i + 1] : data.size();
        // The starts are ascending and none exceeds the data size, so this subspan stays inside
        // `data`.
        const Record record(data.subspan(starts[i], end - starts[i]));
        const int typeCode = whole.byte(formHeaderSize + objectEntrySize * i);
        const std::string problem = decodeObject(typeCode, record, form.objects[i]);
        if (!problem.empty())
            return formFailure("Object " + std::to_string(i) + ": " + problem);
    }

    Bytes again;
    again.reserve(data.size());
    encodeForm(form, again);
    // With both ranges given, mismatch stops at the end of the shorter one.
    const auto [differs, _] = std::mismatch(data.begin(), data.end(), again.begin(), again.end());
    if (differs != data.end() || again.size() != data.size()) {
        const auto at = static_cast<std::size_t>(differs - data.begin());
        // The re-encoded bytes matched all of `data` but ran longer, so the objects need more
        // bytes than the form holds. When the re-encoding is shorter instead, the mismatch falls
        // inside `data` and is reported as a byte below.
        if (at == data.size())
            return formFailure("The form ends before its last object does");
        return formFailure("Byte " + hexOffset(at) + " of the form, in " + partAt(at, starts)
            + ", holds something the compiler never writes");
    }
    result.ok = true;
    return result;
}

} // namespace palmrc
