#pragma once

#include <string_view>

namespace palmrc {

enum class Keyword {
    None,
    // resources
    Form,
    Hex,
    StringTable,
    ApplicationIconName,
    Version,
    Navigation,
    // form structure and objects
    Begin,
    End,
    Title,
    Label,
    Field,
    Button,
    Checkbox,
    SelectorTrigger,
    PopupTrigger,
    PopupList,
    List,
    Table,
    Scrollbar,
    Gadget,
    GraffitiStateIndicator,
    // positions
    Id,
    At,
    Auto,
    PrevLeft,
    PrevRight,
    PrevTop,
    PrevBottom,
    PrevWidth,
    PrevHeight,
    // attributes
    NoFrame,
    NoSaveBehind,
    Font,
    Usable,
    NonUsable,
    LeftAnchor,
    Group,
    Underlined,
    MaxChars,
    Numeric,
    MultipleLines,
    NonEditable,
    VisibleItems,
    Rows,
    Columns,
    ColumnWidths,
    Value,
    Min,
    Max,
    PageSize,
    // navigation
    InitialState,
    InitialObjectId,
    JumpObjectId,
    BottomLeftObjectId,
    Above,
    Below,
    Skip,
    ForceInteraction,
    BigButton,
};

// Case-insensitive; Keyword::None for a plain symbol name.
Keyword lookupKeyword(std::string_view word);

// The keyword's main spelling, for messages.
std::string_view keywordName(Keyword k);

} // namespace palmrc
