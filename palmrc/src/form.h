#pragma once

#include "palmrc/bytes.h"

#include <vector>

namespace palmrc {

// A form record: a fixed header, then one entry per object, then the objects themselves.
inline constexpr std::size_t formHeaderSize = 68;
inline constexpr std::size_t objectEntrySize = 6;

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

enum class ObjectKind { Field, Control, List, Table, Label, Title, PopupLink, Graffiti, Gadget, Scrollbar };

// Control styles as stored in the record.
enum class ControlStyle { Button = 0, Checkbox = 2, PopupTrigger = 3, SelectorTrigger = 4 };

// One form object with its resolved position; only the members of its kind are used.
struct FormObject {
    ObjectKind kind = ObjectKind::Field;
    ControlStyle style = ControlStyle::Button;
    int id = 0;
    Rect rect;
    bool autoWidth = false;
    bool autoHeight = false;
    int font = 0;
    bool usable = true;
    Bytes text;     // control label, label, title
    Bytes itemText; // list items, each followed by a zero byte
    std::size_t itemCount = 0;
    // field
    bool editable = true;
    bool singleLine = true;
    bool underlined = false;
    bool numeric = false;
    int maxChars = 0;
    // control
    bool frame = true;
    int group = 0;
    // list
    bool hasVisibleItems = false;
    int visibleItems = 0;
    // table
    int rows = 0;
    int columns = 0;
    std::vector<int> columnWidths;
    // scroll bar
    int value = 0;
    int minValue = 0;
    int maxValue = 0;
    int pageSize = 0;
    // popup link
    int listId = 0;
};

struct Form {
    int id = 0;
    Rect bounds;
    bool frame = true;
    bool saveBehind = true;
    std::vector<FormObject> objects;
};

// Appends the form's record to `out`.
void encodeForm(const Form& form, Bytes& out);

// Size of a table record before it is built, to refuse absurd ones.
std::size_t tableRecordSize(int rows, int columns);

} // namespace palmrc
