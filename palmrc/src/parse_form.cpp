// FORM ... BEGIN ... END: the objects, their attributes, AUTO sizes and the previous rectangle.
#include "palmrc/fonts.h"
#include "script_error.h"
#include "script_parser.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace palmrc {

namespace {

// The height finishObject computes for a list is clamped to this value.
constexpr int maxListHeight = 160;
// A table's record size must fit in 16 bits.
constexpr std::size_t maxTableRecord = 0xFFFF;

// Only these keywords may start an object between BEGIN and END of a FORM; any other token there
// is an error.
bool isObjectKeyword(Keyword k)
{
    switch (k) {
    case Keyword::Title:
    case Keyword::Label:
    case Keyword::Field:
    case Keyword::Button:
    case Keyword::Checkbox:
    case Keyword::SelectorTrigger:
    case Keyword::PopupTrigger:
    case Keyword::PopupList:
    case Keyword::List:
    case Keyword::Table:
    case Keyword::Scrollbar:
    case Keyword::Gadget:
    case Keyword::GraffitiStateIndicator: return true;
    default: return false;
    }
}

// This is every attribute that any object takes. parseAttributes ends an object at the first word
// not in this list, and a keyword in it that is out of place is reported as unexpected rather than
// as unknown.
bool isAttributeKeyword(Keyword k)
{
    switch (k) {
    case Keyword::NoFrame:
    case Keyword::NoSaveBehind:
    case Keyword::Font:
    case Keyword::Usable:
    case Keyword::NonUsable:
    case Keyword::LeftAnchor:
    case Keyword::Group:
    case Keyword::Underlined:
    case Keyword::MaxChars:
    case Keyword::Numeric:
    case Keyword::MultipleLines:
    case Keyword::NonEditable:
    case Keyword::VisibleItems:
    case Keyword::Rows:
    case Keyword::Columns:
    case Keyword::ColumnWidths:
    case Keyword::Value:
    case Keyword::Min:
    case Keyword::Max:
    case Keyword::PageSize: return true;
    default: return false;
    }
}

// Which attributes each object kind takes.
bool accepts(Keyword kind, Keyword a)
{
    // Title, GraffitiStateIndicator and PopupList fall to the default, so they take no attributes
    // at all. A table takes no USABLE or NONUSABLE.
    const bool usability = a == Keyword::Usable || a == Keyword::NonUsable;
    switch (kind) {
    case Keyword::Field:
        return usability || a == Keyword::Underlined || a == Keyword::MaxChars || a == Keyword::Numeric
            || a == Keyword::MultipleLines || a == Keyword::NonEditable || a == Keyword::Font;
    case Keyword::Button: return usability || a == Keyword::Font || a == Keyword::NoFrame;
    case Keyword::Checkbox: return usability || a == Keyword::Font || a == Keyword::Group;
    case Keyword::PopupTrigger: return usability || a == Keyword::Font || a == Keyword::LeftAnchor;
    case Keyword::SelectorTrigger: return usability || a == Keyword::Font;
    case Keyword::List: return usability || a == Keyword::Font || a == Keyword::VisibleItems;
    case Keyword::Table: return a == Keyword::Rows || a == Keyword::Columns || a == Keyword::ColumnWidths;
    case Keyword::Scrollbar:
        return usability || a == Keyword::Value || a == Keyword::Min || a == Keyword::Max || a == Keyword::PageSize;
    case Keyword::Label: return usability || a == Keyword::Font;
    case Keyword::Gadget: return usability;
    default: return false;
    }
}

// Only the four control keywords reach this function; any other keyword maps to Button.
ControlStyle controlStyle(Keyword kind)
{
    switch (kind) {
    case Keyword::Checkbox: return ControlStyle::Checkbox;
    case Keyword::PopupTrigger: return ControlStyle::PopupTrigger;
    case Keyword::SelectorTrigger: return ControlStyle::SelectorTrigger;
    default: return ControlStyle::Button;
    }
}

// Extra width an AUTO-sized control adds to its text.
int controlMargin(ControlStyle style)
{
    // An AUTO button with text 30 wide gets width 42, and an AUTO checkbox with the same text gets
    // 48.
    switch (style) {
    case ControlStyle::Button: return 12;
    case ControlStyle::Checkbox: return 18;
    case ControlStyle::PopupTrigger: return 18;
    case ControlStyle::SelectorTrigger: return 6;
    }
    // This line is reached only for a value outside the four enumerators.
    return 0;
}

// Font 2 gives rows 14 high; every other font gives 11.
int listRowHeight(int font)
{
    return font == 2 ? 14 : 11;
}

} // namespace

// Reads FORM id AT (x y w h), then NOFRAME or NOSAVEBEHIND in any order up to BEGIN, then objects
// until END. The form goes to formObserver_ and is encoded as a 'tFRM' resource.
void ScriptParser::parseForm()
{
    // Consumes the FORM keyword that parseAll saw.
    take();
    Form form;
    form.id = parseResourceId();
    takeIf(Keyword::At);
    const bool paren = takeIfPunct('(');
    form.bounds.x = parseExpression("rect left");
    form.bounds.y = parseExpression("rect top");
    form.bounds.w = parseExpression("rect width");
    form.bounds.h = parseExpression("rect height");
    if (paren)
        expectPunct(')', "')'");
    for (;;) {
        if (takeIf(Keyword::NoFrame)) {
            form.frame = false;
        } else if (takeIf(Keyword::NoSaveBehind)) {
            form.saveBehind = false;
        } else if (takeIf(Keyword::Begin)) {
            break;
        } else {
            const Token& t = peek();
            // fail throws, so the unknown-token message is reached only for words that are not
            // attributes.
            if (isAttributeKeyword(t.keyword))
                fail(t, std::string(keywordName(t.keyword)) + " unexpected");
            fail(t, "Unknown token: " + tokenText(t));
        }
    }
    // PREV* values in the first object refer to the form's bounds.
    prev_ = form.bounds;

    bool editableField = false;
    bool graffiti = false;
    for (;;) {
        // The token is copied because parseObject takes many tokens, and the two-slot token buffer
        // would overwrite a reference to it.
        const Token start = peek();
        if (start.is(Keyword::End))
            break;
        if (start.kind == Token::Kind::EndOfFile)
            fail(start, "Missing END of FORM");
        if (start.kind != Token::Kind::Word || !isObjectKeyword(start.keyword))
            fail(start, "Unknown token: " + tokenText(start));
        take();
        FormObject o = parseObject(start);
        // These flags feed the warning about editable fields after END.
        editableField = editableField || (o.kind == ObjectKind::Field && o.editable);
        graffiti = graffiti || o.kind == ObjectKind::Graffiti;
        form.objects.push_back(std::move(o));
        // The count is checked after the push, so object 65536 is the first one that fails.
        if (form.objects.size() > std::numeric_limits<std::uint16_t>::max())
            fail(start, "Too many objects in FORM");
    }
    // The line of END is used for the warning and for the resource's size warning.
    const int endLine = take().line;
    if (editableField && !graffiti)
        warn(endLine, "Form has editable field(s) without Graffiti State Indicator");
    if (formObserver_)
        formObserver_(form);
    // data_ is one buffer shared by every resource, so it must be cleared before each encode.
    data_.clear();
    encodeForm(form, data_);
    addResource("tFRM", form.id, data_, endLine);
}

// Reads each kind's positional fields, then its attributes, then lets finishObject fill in AUTO
// sizes and update prev_. A title has no rectangle; a popup list has only its own ID and the
// list's ID.
FormObject ScriptParser::parseObject(const Token& start)
{
    const Keyword kind = start.keyword;
    FormObject o;
    switch (kind) {
    case Keyword::Title:
        o.kind = ObjectKind::Title;
        o.text = parseString("title text");
        break;
    case Keyword::Label:
        o.kind = ObjectKind::Label;
        o.text = parseString("label text");
        o.id = parseId("ItemId");
        // Labels and Graffiti indicators take only a point; finishObject derives their size for
        // prev_.
        parseRect(o, true);
        break;
    case Keyword::Field:
        o.kind = ObjectKind::Field;
        o.id = parseId("ItemId");
        parseRect(o, false);
        break;
    case Keyword::Button:
    case Keyword::Checkbox:
    case Keyword::SelectorTrigger:
    case Keyword::PopupTrigger:
        o.kind = ObjectKind::Control;
        o.style = controlStyle(kind);
        o.text = parseString("control text");
        o.id = parseId("ItemId");
        parseRect(o, false);
        break;
    case Keyword::List:
        o.kind = ObjectKind::List;
        // Each item, which may be several strings joined with '+', is stored NUL-terminated in
        // itemText. The items end at the first token that is not a string.
        while (peek().kind == Token::Kind::String) {
            appendString(o.itemText, "list item");
            putByte(o.itemText, 0);
            ++o.itemCount;
        }
        if (o.itemCount > std::numeric_limits<std::uint16_t>::max())
            fail(start, "Too many items in LIST");
        o.id = parseId("ItemId");
        parseRect(o, false);
        break;
    case Keyword::Table:
        o.kind = ObjectKind::Table;
        o.id = parseId("ItemId");
        parseRect(o, false);
        break;
    case Keyword::Scrollbar:
        o.kind = ObjectKind::Scrollbar;
        o.id = parseId("ItemId");
        parseRect(o, false);
        break;
    case Keyword::Gadget:
        o.kind = ObjectKind::Gadget;
        o.id = parseId("ItemId");
        parseRect(o, false);
        break;
    case Keyword::GraffitiStateIndicator:
        o.kind = ObjectKind::Graffiti;
        parseRect(o, true);
        break;
    case Keyword::PopupList:
        o.kind = ObjectKind::PopupLink;
        o.id = parseId("ItemId");
        o.listId = parseExpression("ListId");
        break;
    // parseForm has already checked isObjectKeyword, and fail throws, so no object is returned
    // from this path.
    default: fail(start, "Unknown token: " + tokenText(start));
    }
    parseAttributes(o, kind);
    finishObject(o, kind, start);
    return o;
}

// AT and the parentheses are optional; PREV* refers to the state before this object.
void ScriptParser::parseRect(FormObject& o, bool pointOnly)
{
    takeIf(Keyword::At);
    const bool paren = takeIfPunct('(');
    o.rect.x = parseExpression("rect left");
    o.rect.y = parseExpression("rect top");
    if (!pointOnly) {
        const std::optional<int> w = parseRectValue("rect width");
        const std::optional<int> h = parseRectValue("rect height");
        o.autoWidth = !w;
        o.autoHeight = !h;
        o.rect.w = w.value_or(0);
        o.rect.h = h.value_or(0);
    }
    if (paren)
        expectPunct(')', "')'");
}

// The next object's keyword, END, or any other non-attribute token ends this object without being
// consumed.
void ScriptParser::parseAttributes(FormObject& o, Keyword kind)
{
    for (;;) {
        const Token& t = peek();
        if (t.kind != Token::Kind::Word || !isAttributeKeyword(t.keyword))
            return; // anything else ends the object
        if (!accepts(kind, t.keyword))
            fail(t, std::string(keywordName(t.keyword)) + " unexpected");
        const Keyword a = take().keyword;
        applyAttribute(o, a);
    }
}

// An attribute given twice keeps its last value.
void ScriptParser::applyAttribute(FormObject& o, Keyword a)
{
    switch (a) {
    case Keyword::Font: o.font = parseExpression("font ID"); break;
    case Keyword::Usable: o.usable = true; break;
    case Keyword::NonUsable: o.usable = false; break;
    case Keyword::LeftAnchor: break; // controls are left-anchored already
    case Keyword::NoFrame: o.frame = false; break;
    case Keyword::Group: o.group = parseExpression("group ID"); break;
    case Keyword::Underlined: o.underlined = true; break;
    case Keyword::MaxChars: o.maxChars = parseExpression("MAXCHARS value"); break;
    case Keyword::Numeric: o.numeric = true; break;
    case Keyword::MultipleLines: o.singleLine = false; break;
    case Keyword::NonEditable: o.editable = false; break;
    case Keyword::VisibleItems:
        o.hasVisibleItems = true;
        o.visibleItems = parseExpression("VISIBLEITEMS value");
        break;
    case Keyword::Rows: o.rows = parseExpression("ROWS value"); break;
    case Keyword::Columns: o.columns = parseExpression("COLUMNS value"); break;
    // With COLUMNS 3 given first, COLUMNWIDTHS 10 20 30 fills three widths. If COLUMNWIDTHS comes
    // first, it reads none, and finishObject pads the widths with zeros.
    case Keyword::ColumnWidths:
        // As many widths as COLUMNS has announced so far.
        o.columnWidths.clear();
        for (int c = 0; c < o.columns; ++c)
            o.columnWidths.push_back(parseExpression("column width"));
        break;
    case Keyword::Value: o.value = parseExpression("VALUE value"); break;
    case Keyword::Min: o.minValue = parseExpression("MIN value"); break;
    case Keyword::Max: o.maxValue = parseExpression("MAX value"); break;
    case Keyword::PageSize: o.pageSize = parseExpression("PAGESIZE value"); break;
    default: break;
    }
}

// Width and height are resolved separately. An AUTO list width is the widest item plus 6, and an
// AUTO height is the font height plus 1.
void ScriptParser::resolveAuto(FormObject& o, Keyword kind, const Token& start)
{
    if (!o.autoWidth && !o.autoHeight)
        return;
    // Only controls and lists can have AUTO sizes.
    if (o.kind != ObjectKind::Control && o.kind != ObjectKind::List)
        fail(start, "AUTO size is not supported for " + std::string(keywordName(kind)));
    // AUTO sizes need the font's character widths, so an unknown font fails.
    if (!isKnownFont(o.font))
        fail(start, "Font " + std::to_string(o.font) + " has no known character widths");
    if (o.autoWidth) {
        if (o.kind == ObjectKind::Control) {
            o.rect.w = textWidth(o.font, o.text) + controlMargin(o.style);
        } else {
            o.rect.w = widestItem(o.font, o.itemText) + 6;
        }
    }
    if (o.autoHeight)
        o.rect.h = fontHeight(o.font) + 1;
}

void ScriptParser::finishObject(FormObject& o, Keyword kind, const Token& start)
{
    resolveAuto(o, kind, start);
    switch (o.kind) {
    // An AUTO height was already set by resolveAuto, so it is kept unless VISIBLEITEMS is given.
    case ObjectKind::List: {
        // VISIBLEITEMS decides the height; without it only a zero height is replaced.
        std::optional<long long> visible;
        if (o.hasVisibleItems)
            visible = o.visibleItems;
        else if (o.rect.h == 0)
            visible = std::min<long long>(static_cast<long long>(o.itemCount), o.font == 2 ? 11 : 14);
        if (visible) {
            // The product is computed in long long so a large VISIBLEITEMS cannot overflow.
            // VISIBLEITEMS 20 in font 0 gives 220, which is clamped to 160.
            const long long h = *visible * listRowHeight(o.font);
            o.rect.h = h >= maxListHeight ? maxListHeight : static_cast<int>(h);
        }
        // prev_ takes the final rectangle, so the next object's PREV* values see the computed
        // height.
        prev_ = o.rect;
        break;
    }
    case ObjectKind::Table:
        // Rows and columns must each fit in 16 bits, and the record size they produce must not
        // exceed 0xFFFF.
        if (o.rows < 0 || o.columns < 0 || o.rows > 0xFFFF || o.columns > 0xFFFF
            || tableRecordSize(o.rows, o.columns) > maxTableRecord)
            fail(start,
                "TABLE of " + std::to_string(o.rows) + " rows and " + std::to_string(o.columns)
                    + " columns is too large");
        // This pads or cuts the widths to match COLUMNS.
        o.columnWidths.resize(static_cast<std::size_t>(o.columns), 0);
        prev_ = o.rect;
        break;
    case ObjectKind::Label:
        if (!isKnownFont(o.font))
            fail(start, "Font " + std::to_string(o.font) + " has no known character widths");
        // A label has no size in the script, so prev_ takes the width of its text and the font
        // height plus 1.
        prev_ = Rect{o.rect.x, o.rect.y, textWidth(o.font, o.text), fontHeight(o.font) + 1};
        break;
    case ObjectKind::Graffiti: prev_ = Rect{o.rect.x, o.rect.y, 9, 10}; break;
    case ObjectKind::Title:
    // Titles and popup links leave prev_ unchanged.
    case ObjectKind::PopupLink: break;
    case ObjectKind::Field:
    case ObjectKind::Control:
    case ObjectKind::Gadget:
    case ObjectKind::Scrollbar: prev_ = o.rect; break;
    }
}

} // namespace palmrc
