/*
 * Maps script words to Keyword values without regard to case, and maps a Keyword back to a name
 * for messages. Both directions read one table of upper-case spellings, in which several spellings
 * may share a keyword. lookupKeyword builds a hash map from that table on its first call and
 * upper-cases the word before searching it. keywordName scans the table in order and returns the
 * first match, which makes the table's order significant.
 */
#include "keywords.h"

#include <array>
#include <string>
#include <unordered_map>

namespace palmrc {

namespace {

// The upper field must be written entirely in upper case, since lookups upper-case only the
// letters a to z before matching.
struct Spelling {
    std::string_view upper;
    Keyword keyword;
};

// The first spelling of each keyword is its main one.
constexpr std::array spellings = {
    Spelling{"FORM", Keyword::Form},
    Spelling{"TFRM", Keyword::Form},
    Spelling{"HEX", Keyword::Hex},
    Spelling{"STRINGTABLE", Keyword::StringTable},
    Spelling{"TSTL", Keyword::StringTable},
    Spelling{"APPLICATIONICONNAME", Keyword::ApplicationIconName},
    Spelling{"VERSION", Keyword::Version},
    Spelling{"TVER", Keyword::Version},
    Spelling{"NAVIGATION", Keyword::Navigation},
    Spelling{"BEGIN", Keyword::Begin},
    Spelling{"END", Keyword::End},
    Spelling{"TITLE", Keyword::Title},
    Spelling{"TTTL", Keyword::Title},
    Spelling{"LABEL", Keyword::Label},
    Spelling{"TLBL", Keyword::Label},
    Spelling{"FIELD", Keyword::Field},
    Spelling{"TFLD", Keyword::Field},
    Spelling{"BUTTON", Keyword::Button},
    Spelling{"TBTN", Keyword::Button},
    Spelling{"CHECKBOX", Keyword::Checkbox},
    Spelling{"TCBX", Keyword::Checkbox},
    Spelling{"SELECTORTRIGGER", Keyword::SelectorTrigger},
    Spelling{"TSLT", Keyword::SelectorTrigger},
    Spelling{"POPUPTRIGGER", Keyword::PopupTrigger},
    Spelling{"TPUT", Keyword::PopupTrigger},
    Spelling{"POPUPLIST", Keyword::PopupList},
    Spelling{"TPUL", Keyword::PopupList},
    Spelling{"LIST", Keyword::List},
    Spelling{"TLST", Keyword::List},
    Spelling{"TABLE", Keyword::Table},
    Spelling{"TTBL", Keyword::Table},
    Spelling{"SCROLLBAR", Keyword::Scrollbar},
    Spelling{"TSCL", Keyword::Scrollbar},
    Spelling{"GADGET", Keyword::Gadget},
    Spelling{"TGDT", Keyword::Gadget},
    Spelling{"GRAFFITISTATEINDICATOR", Keyword::GraffitiStateIndicator},
    Spelling{"TGSI", Keyword::GraffitiStateIndicator},
    Spelling{"ID", Keyword::Id},
    Spelling{"AT", Keyword::At},
    Spelling{"AUTO", Keyword::Auto},
    Spelling{"PREVLEFT", Keyword::PrevLeft},
    Spelling{"PREVRIGHT", Keyword::PrevRight},
    Spelling{"PREVTOP", Keyword::PrevTop},
    Spelling{"PREVBOTTOM", Keyword::PrevBottom},
    Spelling{"PREVWIDTH", Keyword::PrevWidth},
    Spelling{"PREVHEIGHT", Keyword::PrevHeight},
    Spelling{"NOFRAME", Keyword::NoFrame},
    Spelling{"NOSAVEBEHIND", Keyword::NoSaveBehind},
    Spelling{"FONT", Keyword::Font},
    Spelling{"FONTID", Keyword::Font},
    Spelling{"USABLE", Keyword::Usable},
    Spelling{"NONUSABLE", Keyword::NonUsable},
    Spelling{"LEFTANCHOR", Keyword::LeftAnchor},
    Spelling{"GROUP", Keyword::Group},
    Spelling{"UNDERLINED", Keyword::Underlined},
    Spelling{"MAXCHARS", Keyword::MaxChars},
    Spelling{"NUMERIC", Keyword::Numeric},
    Spelling{"MULTIPLELINES", Keyword::MultipleLines},
    Spelling{"MULTIPLELINE", Keyword::MultipleLines},
    Spelling{"NONEDITABLE", Keyword::NonEditable},
    Spelling{"VISIBLEITEMS", Keyword::VisibleItems},
    Spelling{"ROWS", Keyword::Rows},
    Spelling{"NUMROWS", Keyword::Rows},
    Spelling{"COLUMNS", Keyword::Columns},
    Spelling{"NUMCOLUMNS", Keyword::Columns},
    Spelling{"COLUMNWIDTHS", Keyword::ColumnWidths},
    Spelling{"WIDTHS", Keyword::ColumnWidths},
    Spelling{"VALUE", Keyword::Value},
    Spelling{"MIN", Keyword::Min},
    Spelling{"MINVALUE", Keyword::Min},
    Spelling{"MAX", Keyword::Max},
    Spelling{"MAXVALUE", Keyword::Max},
    Spelling{"PAGESIZE", Keyword::PageSize},
    Spelling{"INITIALSTATE", Keyword::InitialState},
    Spelling{"INITIALOBJECTID", Keyword::InitialObjectId},
    Spelling{"JUMPOBJECTID", Keyword::JumpObjectId},
    Spelling{"BOTTOMLEFTOBJECTID", Keyword::BottomLeftObjectId},
    Spelling{"ABOVE", Keyword::Above},
    Spelling{"BELOW", Keyword::Below},
    Spelling{"SKIP", Keyword::Skip},
    Spelling{"FORCEINTERACTION", Keyword::ForceInteraction},
    Spelling{"BIGBUTTON", Keyword::BigButton},
};

// This is the length of GRAFFITISTATEINDICATOR. It must stay at least the length of the longest
// spelling, or longer spellings can never be found; it also sizes lookupKeyword's buffer.
constexpr std::size_t longestSpelling = 22;

} // namespace

Keyword lookupKeyword(std::string_view word)
{
    // Built once on first use. The views point at the table's literals, which live for the whole
    // program.
    static const std::unordered_map<std::string_view, Keyword> byUpperSpelling = [] {
        std::unordered_map<std::string_view, Keyword> map;
        for (const Spelling& s : spellings)
            map.emplace(s.upper, s.keyword);
        return map;
    }();
    // No spelling is longer, so such a word cannot match. Returning early also keeps the copy
    // below inside the buffer.
    if (word.size() > longestSpelling)
        return Keyword::None;
    // The buffer needs no terminator because the view below carries the length.
    char upper[longestSpelling];
    // Only ASCII a to z change, so "tFrm" becomes "TFRM" and finds Keyword::Form. Digits,
    // underscores and other bytes are kept as they are.
    for (std::size_t i = 0; i < word.size(); ++i)
        upper[i] = word[i] >= 'a' && word[i] <= 'z' ? static_cast<char>(word[i] - 'a' + 'A') : word[i];
    const auto found = byUpperSpelling.find(std::string_view(upper, word.size()));
    return found != byUpperSpelling.end() ? found->second : Keyword::None;
}

// A linear scan, so the first table entry wins: Keyword::Form gives "FORM" rather than "TFRM", and
// Keyword::Font gives "FONT".
std::string_view keywordName(Keyword k)
{
    for (const Spelling& s : spellings)
        if (s.keyword == k)
            return s.upper;
    // Reached for Keyword::None, which has no spelling in the table, and for any other value not
    // listed there.
    return {};
}

} // namespace palmrc
