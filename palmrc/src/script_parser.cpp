/*
 * Parses scripts by recursive descent over a two-slot token buffer fed by the lexer. parseAll
 * dispatches each top-level keyword to its resource parser, and each of those consumes its own
 * keyword with take() and ends by calling addResource. Errors throw a ScriptError carrying the
 * line, and warnings from the lexer and the parser go into diagnostics_. prev_ is shared state:
 * form parsing sets it and the PREV* operands read it.
 */
#include "script_parser.h"

#include "script_error.h"

#include <cstdint>

namespace palmrc {

namespace {

// A resource above this size still goes to the sink; it only adds a warning.
constexpr std::size_t hotSyncSafeSize = 65000;
// Far beyond any real script; keeps hostile input from exhausting the stack.
constexpr int maxExpressionDepth = 256;

// Keeps the low 32 bits as a signed value, so 0x80000000 becomes -2147483648.
int wrap32(long long v)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

} // namespace

// Lexer warnings pass through warn so they reach the same diagnostics list.
ScriptParser::ScriptParser(std::string_view source, std::vector<Diagnostic>& diagnostics, const ResourceSink& sink)
    : lexer_(source, [this](int line, const std::string& text) { warn(line, text); })
    , diagnostics_(diagnostics)
    , sink_(sink)
{}

ScriptParser::ScriptParser(
    const ScriptReader& read, std::size_t windowSize, std::vector<Diagnostic>& diagnostics, const ResourceSink& sink)
    : lexer_(read, windowSize, [this](int line, const std::string& text) { warn(line, text); })
    , diagnostics_(diagnostics)
    , sink_(sink)
{}

// Returns the slot just consumed and reads the next token into the other slot. The returned
// reference is overwritten by the second take after it, so a caller that needs a token longer than
// that copies it.
const Token& ScriptParser::take()
{
    const int taken = current_;
    current_ ^= 1;
    lexer_.next(tokens_[current_]);
    return tokens_[taken];
}

bool ScriptParser::takeIf(Keyword k)
{
    if (!peek().is(k))
        return false;
    take();
    return true;
}

bool ScriptParser::takeIfPunct(char c)
{
    if (!peek().isPunct(c))
        return false;
    take();
    return true;
}

void ScriptParser::expectPunct(char c, std::string_view what)
{
    if (!takeIfPunct(c))
        fail(peek(), "Expecting " + std::string(what) + ", got " + describe(peek()));
}

// This overload and the one below never return; they always throw.
void ScriptParser::fail(const Token& at, const std::string& message) const
{
    throw ScriptError{at.line, message};
}

void ScriptParser::fail(int line, const std::string& message)
{
    throw ScriptError{line, message};
}

void ScriptParser::warn(int line, const std::string& text)
{
    diagnostics_.push_back(Diagnostic{Diagnostic::Kind::Warning, line, text});
}

// Used in "Expecting ..." messages: strings are shown in quotes, and a word that is not a keyword
// is marked as an unknown symbol.
std::string ScriptParser::describe(const Token& t)
{
    switch (t.kind) {
    case Token::Kind::Word: return t.keyword == Keyword::None ? "unknown symbol: " + t.text : t.text;
    case Token::Kind::String: return "\"" + std::string(t.bytes.begin(), t.bytes.end()) + "\"";
    case Token::Kind::EndOfFile: return "end of file";
    case Token::Kind::Number:
    case Token::Kind::Punct: break;
    }
    return t.text;
}

std::string ScriptParser::tokenText(const Token& t)
{
    if (t.kind == Token::Kind::String)
        return std::string(t.bytes.begin(), t.bytes.end());
    if (t.kind == Token::Kind::EndOfFile)
        return "end of file";
    return t.text;
}

// Left to right without precedence; a leading minus negates everything after it.
int ScriptParser::parseExpression(std::string_view what)
{
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } guard{++expressionDepth_};
    // The guard lowers the depth again on every exit, including a throw.
    if (expressionDepth_ > maxExpressionDepth)
        fail(peek(), "Expression nested too deeply");
    if (takeIfPunct('-'))
        return wrap32(-static_cast<long long>(parseExpression(what)));
    long long value = parseOperand(what);
    for (;;) {
        const Token& t = peek();
        if (!(t.isPunct('+') || t.isPunct('-') || t.isPunct('*') || t.isPunct('/')))
            return static_cast<int>(value);
        const int opLine = t.line;
        const char op = take().text[0];
        long long rhs = 0;
        if (peek().isPunct('-'))
            rhs = parseExpression(what);
        else
            rhs = parseOperand(what);
        switch (op) {
        case '+': value = wrap32(value + rhs); break;
        case '-': value = wrap32(value - rhs); break;
        case '*': value = wrap32(value * rhs); break;
        default:
            // The operator's line is saved before take(), because the token's slot is reused
            // afterwards.
            if (rhs == 0)
                fail(opLine, "Divide by zero");
            value = wrap32(value / rhs);
            break;
        }
    }
}

int ScriptParser::parseOperand(std::string_view what)
{
    const Token& t = peek();
    if (t.kind == Token::Kind::Number)
        return wrap32(static_cast<long long>(take().value));
    if (t.isPunct('(')) {
        take();
        const int v = parseExpression(what);
        expectPunct(')', "')'");
        return v;
    }
    if (t.kind == Token::Kind::Word) {
        switch (t.keyword) {
        // These read the rectangle recorded by the last object or form that set prev_.
        case Keyword::PrevLeft: take(); return prev_.x;
        case Keyword::PrevTop: take(); return prev_.y;
        case Keyword::PrevWidth: take(); return prev_.w;
        case Keyword::PrevHeight: take(); return prev_.h;
        case Keyword::PrevRight: take(); return wrap32(static_cast<long long>(prev_.x) + prev_.w);
        case Keyword::PrevBottom: take(); return wrap32(static_cast<long long>(prev_.y) + prev_.h);
        default: break;
        }
    }
    // fail throws, so control never falls off the end of this function.
    fail(t, "Expecting " + std::string(what) + ", got " + describe(t));
}

int ScriptParser::parseId(std::string_view what)
{
    // The ID keyword is optional before the value.
    takeIf(Keyword::Id);
    return parseExpression(what);
}

// A resource ID is stored in 16 bits: one outside them would silently become another resource's ID.
int ScriptParser::parseResourceId()
{
    const int line = peek().line;
    const int id = parseId("ResourceId");
    // An ID of 70000 is refused here instead of being stored as 4464.
    if (id < 0 || id > 0xFFFF)
        fail(line, "Resource ID " + std::to_string(id) + " is out of range (0 to 65535)");
    return id;
}

// A string, or several joined with '+'.
Bytes ScriptParser::parseString(std::string_view what)
{
    Bytes text;
    appendString(text, what);
    return text;
}

void ScriptParser::appendString(Bytes& out, std::string_view what)
{
    if (peek().kind != Token::Kind::String)
        fail(peek(), "Expecting " + std::string(what) + ", got " + describe(peek()));
    putBytes(out, take().bytes);
    // Each '+' must be followed by a string; the pieces are joined with no separator.
    while (takeIfPunct('+')) {
        if (peek().kind != Token::Kind::String)
            fail(peek(), "Expecting string after '+', got " + describe(peek()));
        putBytes(out, take().bytes);
    }
}

std::optional<int> ScriptParser::parseRectValue(std::string_view what)
{
    // AUTO leaves the value empty; parseRect turns that into the auto flag.
    if (takeIf(Keyword::Auto))
        return std::nullopt;
    return parseExpression(what);
}

void ScriptParser::addResource(std::string_view type, int id, const Bytes& data, int line)
{
    // The warning shows the ID masked to 16 bits, the same value the sink receives.
    if (data.size() > hotSyncSafeSize)
        warn(line,
            "Resource '" + std::string(type) + "' " + std::to_string(id & 0xFFFF) + ", " + std::to_string(data.size())
                + " bytes, exceeds safe HotSync size limit of 65000 bytes");
    sink_(makeType(type), static_cast<std::uint16_t>(id), data);
}

void ScriptParser::parseAll()
{
    // Reads the first token so that peek() has something to return.
    lexer_.next(tokens_[current_]);
    for (;;) {
        const Token& t = peek();
        if (t.kind == Token::Kind::EndOfFile)
            break;
        // Each parser consumes its keyword and the resource body, so continue examines the token
        // that follows.
        switch (t.keyword) {
        case Keyword::Hex: parseHex(); continue;
        case Keyword::StringTable: parseStringTable(); continue;
        case Keyword::ApplicationIconName: parseTextResource("tAIN", true); continue;
        case Keyword::Version: parseTextResource("tver", false); continue;
        case Keyword::Navigation: parseNavigation(); continue;
        case Keyword::Form: parseForm(); continue;
        default: break;
        }
        fail(t,
            "Unknown token : '" + tokenText(t)
                + "' (FORM, NAVIGATION, STRINGTABLE, HEX, APPLICATIONICONNAME or VERSION expected)");
    }
}

} // namespace palmrc
