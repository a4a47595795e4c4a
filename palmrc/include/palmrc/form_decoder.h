#pragma once

#include "palmrc/bytes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace palmrc {

// A compiled form ('tFRM') and navigation table ('fnav') read back into their objects, for drawing
// a form as the handheld shows it. Only what our compiler writes can be read: any other byte is
// reported as an error, so that a decoded form always encodes back to the very same bytes.

struct Bounds {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

enum class FormObjectKind {
    Field,
    Control,
    List,
    Table,
    Label,
    Title,
    PopupLink,
    GraffitiIndicator,
    Gadget,
    ScrollBar
};

// The kind of a Control object.
enum class ControlKind { Button, Checkbox, PopupTrigger, SelectorTrigger };

// One object of a form. Only the members its kind has are set; the others keep their defaults.
struct DecodedObject {
    FormObjectKind kind = FormObjectKind::Field;
    ControlKind control = ControlKind::Button;
    // Every kind but the title and the graffiti indicator; for a popup link, the trigger's ID.
    int id = 0;
    // As the compiler resolved it (AUTO sizes and the list height rule included). The resource
    // keeps no size for a label or a graffiti indicator: theirs is the size the compiler gives
    // them for PREV* (a label's text width and its font height + 1; 9 × 10). A title and a popup
    // link have none.
    Bounds bounds;
    // Field, control, list, label; the fonts of fonts.h, though a field's or control's may be any byte.
    int font = 0;
    bool usable = true;
    std::string text;               // control label, label, title (bytes as stored, windows-1252)
    std::vector<std::string> items; // list

    // field
    bool editable = true;
    bool multipleLines = false;
    bool underlined = false;
    bool numeric = false;
    int maxChars = 0;

    // control
    bool enabled = true; // lists too
    bool leftAnchor = true;
    bool framed = false;
    int group = 0;

    // table: one row height and column spacing for all rows and columns
    int rows = 0;
    std::vector<int> columnWidths;
    int rowHeight = 0;
    int columnSpacing = 0;

    // scroll bar
    int value = 0;
    int minValue = 0;
    int maxValue = 0;
    int pageSize = 0;

    // popup link: the list the trigger (`id`) opens
    int listId = 0;
};

struct DecodedForm {
    int id = 0;
    Bounds bounds;
    bool framed = false;
    bool saveBehind = false;
    // In the order of the script, which is the order the handheld draws them in.
    std::vector<DecodedObject> objects;
};

struct FormDecodeResult {
    bool ok = false;
    std::string error; // set when !ok: what could not be read, and where
    DecodedForm form;
};

// Reads the data of a 'tFRM' resource. Never throws for bad data and reads nothing outside `data`.
FormDecodeResult decodeForm(std::span<const std::uint8_t> data);

// The bytes the compiler writes for `form`. Attributes it always writes set (a control's enabled
// and left-anchor bits, a selector trigger's frame) are written so whatever `form` says, and a
// table's rows are the compiler's; so a form decodeForm returned encodes back to its own bytes.
// Every value must fit its place in the resource: IDs, counts and max chars 0 to 65535 (a table's
// rows and columns together small enough for one resource), coordinates and scroll bar values
// -32768 to 32767, fonts and groups 0 to 255.
void encodeForm(const DecodedForm& form, Bytes& out);

// The text of the form's first title object, empty when it has none.
std::string formTitle(const DecodedForm& form);

struct NavigationEntry {
    int objectId = 0;
    int flags = 0;   // 0x0001 skip, 0x0002 force interaction, 0x8000 big button
    int aboveId = 0; // 0: none
    int belowId = 0; // 0: none
};

struct Navigation {
    std::uint32_t initialState = 0;
    int initialObjectId = 0;
    int jumpObjectId = 0;
    int bottomLeftObjectId = 0;
    std::vector<NavigationEntry> entries; // in script order
};

struct NavigationDecodeResult {
    bool ok = false;
    std::string error;
    Navigation navigation;
};

// Reads the data of an 'fnav' resource, as decodeForm does a form.
NavigationDecodeResult decodeNavigation(std::span<const std::uint8_t> data);

void encodeNavigation(const Navigation& navigation, Bytes& out);

} // namespace palmrc
