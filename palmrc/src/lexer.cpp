#include "lexer.h"

#include "script_error.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace palmrc {

namespace {

constexpr std::uint64_t saturated = std::uint64_t{1} << 40;
// Room for the longest look-ahead (three bytes) and a worthwhile read.
constexpr std::size_t minWindow = 64;

constexpr bool isAlpha(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
constexpr bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}
constexpr bool isWordChar(int c)
{
    return isAlpha(c) || isDigit(c);
}
bool isOctal(int c)
{
    return c >= '0' && c <= '7';
}
bool isLineEnd(int c)
{
    return c == '\r' || c == '\n';
}

// Bytes that end a run of plain string text.
constexpr std::array<bool, 256> stringStops = [] {
    std::array<bool, 256> stops{};
    for (const unsigned char c : {'"', '\\', '\r', '\n', '\0'})
        stops[c] = true;
    return stops;
}();

constexpr std::array<bool, 256> wordChars = [] {
    std::array<bool, 256> word{};
    for (int c = 0; c < 256; ++c)
        word[static_cast<std::size_t>(c)] = isWordChar(c);
    return word;
}();

int hexValue(int c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::uint64_t saturate(std::uint64_t v)
{
    return v > saturated ? saturated : v;
}

// Whether the eight bytes at p may hold a byte below 0x20 (the zero byte and the line ends among
// them), a quote or a backslash; exact when it answers no.
bool mayEndStringText(const char* p)
{
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    std::uint64_t v = 0;
    std::memcpy(&v, p, sizeof v);
    const std::uint64_t quote = v ^ (ones * '"');
    const std::uint64_t backslash = v ^ (ones * '\\');
    return ((((v - ones * 0x20) & ~v) | ((quote - ones) & ~quote) | ((backslash - ones) & ~backslash)) & highs) != 0;
}

// The first byte in [p, end) that ends a run of plain string text, or end. Strings are most of a
// script, so they are scanned eight bytes at a time.
const char* scanStringText(const char* p, const char* end)
{
    for (;;) {
        while (end - p >= 8 && !mayEndStringText(p))
            p += 8;
        const char* chunkEnd = end - p >= 8 ? p + 8 : end;
        for (; p != chunkEnd; ++p)
            if (stringStops[static_cast<unsigned char>(*p)])
                return p;
        if (p == end)
            return p;
    }
}

const char* scanWhile(const char* p, const char* end, const std::array<bool, 256>& keep)
{
    while (p != end && keep[static_cast<unsigned char>(*p)])
        ++p;
    return p;
}

} // namespace

Lexer::Lexer(std::string_view source, WarningSink warn)
    : cur_(source.data()), end_(source.data() + source.size()), warn_(std::move(warn))
{}

Lexer::Lexer(const ScriptReader& read, std::size_t windowSize, WarningSink warn)
    : read_(&read), windowSize_(std::max(windowSize, minWindow)), warn_(std::move(warn))
{
    window_ = std::make_unique_for_overwrite<char[]>(windowSize_);
    cur_ = end_ = window_.get();
}

// Makes at least `need` bytes from cur_ available, moving the unread rest to the window's start
// and reading more; false when the script ends first.
bool Lexer::fill(std::size_t need)
{
    if (static_cast<std::size_t>(end_ - cur_) >= need)
        return true;
    if (!read_)
        return false;
    const std::size_t kept = static_cast<std::size_t>(end_ - cur_);
    if (kept > 0 && cur_ != window_.get())
        std::memmove(window_.get(), cur_, kept);
    cur_ = window_.get();
    end_ = cur_ + kept;
    while (static_cast<std::size_t>(end_ - cur_) < need) {
        const std::size_t n
            = (*read_)(window_.get() + (end_ - cur_), windowSize_ - static_cast<std::size_t>(end_ - cur_));
        if (n == 0)
            return false;
        end_ += n;
    }
    return true;
}

int Lexer::peekByte(std::size_t ahead)
{
    if (static_cast<std::size_t>(end_ - cur_) > ahead || fill(ahead + 1))
        return static_cast<unsigned char>(cur_[ahead]);
    return -1;
}

void Lexer::newLine()
{
    if (peekByte() == '\r' && peekByte(1) == '\n')
        ++cur_;
    ++cur_;
    ++line_;
}

void Lexer::skipBlockComment()
{
    const int startLine = line_;
    cur_ += 2;
    int depth = 1;
    while (depth > 0) {
        const int c = peekByte();
        if (c < 0)
            throw ScriptError{startLine, "Unterminated comment"};
        if (isLineEnd(c)) {
            newLine();
        } else if (c == '/' && peekByte(1) == '*') {
            warn_(line_, "nested comment");
            ++depth;
            cur_ += 2;
        } else if (c == '*' && peekByte(1) == '/') {
            --depth;
            cur_ += 2;
        } else {
            ++cur_;
        }
    }
}

void Lexer::skipSpaceAndComments()
{
    for (;;) {
        const int c = peekByte();
        if (c == ' ' || c == '\t') {
            ++cur_;
        } else if (isLineEnd(c)) {
            newLine();
        } else if (c == '/' && peekByte(1) == '/') {
            while (peekByte() >= 0 && !isLineEnd(peekByte()))
                ++cur_;
        } else if (c == '/' && peekByte(1) == '*') {
            skipBlockComment();
        } else {
            return;
        }
    }
}

void Lexer::next(Token& t)
{
    skipSpaceAndComments();
    t.line = line_;
    t.keyword = Keyword::None;
    t.value = 0;
    t.byteSize = 1;
    t.text.clear();
    t.bytes.clear();
    const int c = peekByte();
    if (c < 0) {
        t.kind = Token::Kind::EndOfFile;
        return;
    }
    if (isAlpha(c))
        return readWord(t);
    if (isDigit(c))
        return readNumber(t);
    if (c == '"')
        return readString(t);
    if (c < 0x20 || c >= 0x7F)
        throw ScriptError{line_, std::string("Unknown character: '") + static_cast<char>(c) + "'"};
    t.kind = Token::Kind::Punct;
    t.text.push_back(static_cast<char>(c));
    ++cur_;
}

void Lexer::readWord(Token& t)
{
    t.kind = Token::Kind::Word;
    for (;;) {
        const char* stop = scanWhile(cur_, end_, wordChars);
        t.text.append(cur_, stop);
        cur_ = stop;
        if (stop != end_ || !fill(1))
            break;
    }
    t.keyword = lookupKeyword(t.text);
}

void Lexer::readNumber(Token& t)
{
    t.kind = Token::Kind::Number;
    auto consume = [&] { t.text.push_back(*cur_++); };
    std::uint64_t v = 0;
    if (peekByte() == '0' && (peekByte(1) == 'x' || peekByte(1) == 'X')) {
        consume();
        consume();
        while (hexValue(peekByte()) >= 0) {
            v = saturate(v * 16 + static_cast<std::uint64_t>(hexValue(peekByte())));
            consume();
        }
    } else {
        while (isDigit(peekByte())) {
            v = saturate(v * 10 + static_cast<std::uint64_t>(peekByte() - '0'));
            consume();
        }
    }
    if (peekByte() == '.') {
        const int s = peekByte(1);
        if (s == 'b' || s == 'B' || s == 'w' || s == 'W' || s == 'l' || s == 'L') {
            t.byteSize = (s == 'b' || s == 'B') ? 1 : (s == 'w' || s == 'W') ? 2 : 4;
            consume();
            consume();
        }
    }
    while (peekByte() == 'u' || peekByte() == 'U' || peekByte() == 'l' || peekByte() == 'L')
        consume();
    t.value = v;
}

void Lexer::readEscape(Bytes& out, bool& ended)
{
    // cur_ is on the character after the backslash, which exists and is not a line end.
    const int c = peekByte();
    auto store = [&](std::uint32_t value) {
        // A zero byte ends the text as the handheld sees it; the rest of the string is dropped.
        if ((value & 0xFF) == 0)
            ended = true;
        else if (!ended)
            out.push_back(static_cast<std::uint8_t>(value));
    };
    if (isOctal(c)) {
        std::uint32_t v = 0;
        for (int n = 0; n < 3 && isOctal(peekByte()); ++n)
            v = v * 8 + static_cast<std::uint32_t>(*cur_++ - '0');
        if (v != 0)
            store(v & 0xFF);
        return;
    }
    ++cur_;
    switch (c) {
    case 'a': store(0x07); return;
    case 'b': store(0x08); return;
    case 'f': store(0x0C); return;
    case 'n': store(0x0A); return;
    case 'r': store(0x0D); return;
    case 't': store(0x09); return;
    case 'v': store(0x0B); return;
    case 'e': store(0x1B); return;
    case 'z': store(0x1A); return;
    case '_': return;
    case 'x':
    case 'X': {
        std::uint32_t v = 0;
        while (hexValue(peekByte()) >= 0 && v * 16 + static_cast<std::uint32_t>(hexValue(peekByte())) <= 255)
            v = v * 16 + static_cast<std::uint32_t>(hexValue(*cur_++));
        if (v != 0)
            store(v);
        return;
    }
    default: store(static_cast<std::uint32_t>(c)); return;
    }
}

void Lexer::readString(Token& t)
{
    t.kind = Token::Kind::String;
    ++cur_;
    bool ended = false;
    for (;;) {
        // Plain bytes up to the next quote, backslash, line end or zero byte go in as one run.
        const char* stop = scanStringText(cur_, end_);
        if (!ended)
            t.bytes.insert(t.bytes.end(), reinterpret_cast<const std::uint8_t*>(cur_),
                reinterpret_cast<const std::uint8_t*>(stop));
        cur_ = stop;
        const int c = peekByte();
        if (c < 0 || isLineEnd(c))
            throw ScriptError{t.line, "Unterminated string"};
        if (!stringStops[static_cast<std::size_t>(c)])
            continue; // the window ended inside the run; more of it has been read
        if (c == '"') {
            ++cur_;
            return;
        }
        if (c == '\0') {
            ended = true; // a raw zero byte ends the text as the handheld sees it
            ++cur_;
            continue;
        }
        const int e = peekByte(1);
        if (e < 0 || isLineEnd(e))
            throw ScriptError{t.line, "Unterminated string"};
        ++cur_;
        readEscape(t.bytes, ended);
    }
}

} // namespace palmrc
