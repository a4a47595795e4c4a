// The resources outside forms: raw HEX data, the string table, the icon name, the version and
// the navigation tables.
#include "script_parser.h"

#include <algorithm>
#include <limits>

namespace palmrc {

// Reads HEX "type" id, then strings and numbers appended in order: strings as raw bytes, and
// numbers in 1, 2 or 4 bytes according to their suffix.
void ScriptParser::parseHex()
{
    take();
    if (peek().kind != Token::Kind::String)
        fail(peek(), "Expecting resource type string, got " + describe(peek()));
    const Bytes typeBytes = take().bytes;
    // Only the first four bytes form the type, so "tFRMx" gives "tFRM"; a shorter type is
    // zero-filled by makeType.
    const std::string type(
        typeBytes.begin(), typeBytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(4, typeBytes.size())));
    const int id = parseResourceId();

    Bytes& data = data_;
    data.clear();
    // The line follows the last data token, so a size warning points at the end of the data.
    int line = peek().line;
    for (;;) {
        const Token& t = peek();
        if (t.kind == Token::Kind::String) {
            putBytes(data, t.bytes);
        } else if (t.kind == Token::Kind::Number) {
            // Only one-byte values are range-checked here; word and long values are cast to 32
            // bits.
            if (t.byteSize == 1 && t.value > 0xFF)
                fail(t, "HEX data must be BYTE (0..255)");
            const auto v = static_cast<std::uint32_t>(t.value);
            if (t.byteSize == 1)
                putByte(data, v);
            else if (t.byteSize == 2)
                putWord(data, v);
            else
                putLong(data, v);
        } else if (t.kind == Token::Kind::Word && t.keyword == Keyword::None) {
            fail(t, "Symbol " + t.text + " is not defined");
        } else {
            break; // a keyword, punctuation or the end of the file ends the data
        }
        line = t.line;
        take();
    }
    addResource(type, id, data, line);
}

// The layout is a NUL-terminated prefix, a 16-bit count, then each string NUL-terminated. The
// prefix "p" with strings "A" and "B" gives 'p' 00 00 02 'A' 00 'B' 00.
void ScriptParser::parseStringTable()
{
    take();
    const int id = parseResourceId();
    Bytes& data = data_;
    data.clear();
    appendString(data, "string table prefix");
    putByte(data, 0);
    // The offset is kept so the count can be patched once the strings have been read.
    const std::size_t countAt = data.size();
    putWord(data, 0); // the count, known at the end
    std::size_t count = 0;
    int line = peek().line;
    while (peek().kind == Token::Kind::String) {
        line = peek().line;
        appendString(data, "string");
        putByte(data, 0);
        ++count;
    }
    // The check comes before the patch because only 16 bits of the count are stored.
    if (count > std::numeric_limits<std::uint16_t>::max())
        fail(peek(), "Too many strings in STRINGTABLE");
    // The count is stored high byte first.
    data[countAt] = static_cast<std::uint8_t>(count >> 8);
    data[countAt + 1] = static_cast<std::uint8_t>(count);
    addResource("tSTL", id, data, line);
}

// Stores one NUL-terminated string; with padToEven set, "Ab" becomes 3 bytes and is padded to 4.
void ScriptParser::parseTextResource(std::string_view type, bool padToEven)
{
    take();
    const int id = parseResourceId();
    const int line = peek().line;
    Bytes& data = data_;
    data.clear();
    appendString(data, "string");
    putByte(data, 0);
    if (padToEven && data.size() % 2 != 0)
        putByte(data, 0);
    addResource(type, id, data, line);
}

// The resource's line is that of the token after END.
void ScriptParser::parseNavigation()
{
    take();
    const int id = parseResourceId();
    const NavigationHead head = parseNavigationHead();
    const std::vector<NavigationEntry> entries = parseNavigationEntries(head.hasInitialState);
    encodeNavigation(head, entries, data_);
    addResource("fnav", id, data_, peek().line);
}

// The settings before BEGIN, in any order.
ScriptParser::NavigationHead ScriptParser::parseNavigationHead()
{
    NavigationHead head;
    // Any token other than the four settings fails, including an end of file before BEGIN.
    while (!takeIf(Keyword::Begin)) {
        const Token t = take();
        switch (t.keyword) {
        case Keyword::InitialState:
            head.initialState = static_cast<std::uint32_t>(parseExpression("INITIALSTATE value"));
            head.hasInitialState = true;
            break;
        case Keyword::InitialObjectId: head.initialObject = parseExpression("INITIALOBJECTID value"); break;
        case Keyword::JumpObjectId: head.jumpObject = parseExpression("JUMPOBJECTID value"); break;
        case Keyword::BottomLeftObjectId: head.bottomLeftObject = parseExpression("BOTTOMLEFTOBJECTID value"); break;
        default: fail(t, "Unknown token: " + tokenText(t));
        }
    }
    return head;
}

// The ID lines between BEGIN and END; END is taken too.
std::vector<ScriptParser::NavigationEntry> ScriptParser::parseNavigationEntries(bool hasInitialState)
{
    std::vector<NavigationEntry> entries;
    for (;;) {
        // An end of file fails here too, since it is neither END nor ID.
        const Token t = take();
        if (t.is(Keyword::End)) {
            // INITIALSTATE is checked only at END, so it may appear anywhere before BEGIN.
            if (!hasInitialState)
                fail(t, "INITIALSTATE required in NAVIGATION resource");
            break;
        }
        if (!t.is(Keyword::Id))
            fail(t, "Unknown token: " + tokenText(t));
        entries.push_back(parseNavigationEntry());
        if (entries.size() > std::numeric_limits<std::uint16_t>::max())
            fail(t, "Too many entries in NAVIGATION resource");
    }
    return entries;
}

// One object's ID and what follows it on its line, after the ID keyword.
ScriptParser::NavigationEntry ScriptParser::parseNavigationEntry()
{
    NavigationEntry e;
    e.id = parseExpression("ItemId");
    // Options follow in any order. A repeated BELOW or ABOVE keeps its last value, and the flags
    // accumulate. The first other token, usually the next ID or END, stops the loop.
    for (bool more = true; more;) {
        switch (peek().keyword) {
        case Keyword::Below:
            take();
            e.below = parseExpression("BELOW object ID");
            break;
        case Keyword::Above:
            take();
            e.above = parseExpression("ABOVE object ID");
            break;
        case Keyword::Skip:
            take();
            // These bits match the entryFlags mask that decodeNavigation accepts.
            e.flags |= 0x0001;
            break;
        case Keyword::ForceInteraction:
            take();
            e.flags |= 0x0002;
            break;
        case Keyword::BigButton:
            take();
            e.flags |= 0x8000;
            break;
        default: more = false; break;
        }
    }
    return e;
}

// Writes the same layout the navigation codec reads: a 20-byte header announcing 8-byte entries,
// then the entries.
void ScriptParser::encodeNavigation(
    const NavigationHead& head, const std::vector<NavigationEntry>& entries, Bytes& data)
{
    data.clear();
    putWord(data, 1);
    putWord(data, static_cast<std::uint32_t>(entries.size()));
    putWord(data, 20);
    putWord(data, 8);
    putLong(data, head.initialState);
    putWord(data, static_cast<std::uint32_t>(head.initialObject));
    putWord(data, static_cast<std::uint32_t>(head.jumpObject));
    putWord(data, static_cast<std::uint32_t>(head.bottomLeftObject));
    putWord(data, 0);
    for (const NavigationEntry& e : entries) {
        putWord(data, static_cast<std::uint32_t>(e.id));
        putWord(data, e.flags);
        putWord(data, static_cast<std::uint32_t>(e.above));
        putWord(data, static_cast<std::uint32_t>(e.below));
    }
}

} // namespace palmrc
