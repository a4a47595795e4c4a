#include "lexer.h"

#include "script_error.h"

namespace palmrc {

namespace {

constexpr std::uint64_t kSaturated = std::uint64_t{1} << 40;

bool isAlpha(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isWordChar(int c) { return isAlpha(c) || isDigit(c); }
bool isOctal(int c) { return c >= '0' && c <= '7'; }
bool isLineEnd(int c) { return c == '\r' || c == '\n'; }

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

std::uint64_t saturate(std::uint64_t v) { return v > kSaturated ? kSaturated : v; }

} // namespace

Lexer::Lexer(std::string_view source, WarningSink warn) : src_(source), warn_(std::move(warn)) {}

int Lexer::peekByte(std::size_t ahead) const
{
    return pos_ + ahead < src_.size() ? static_cast<unsigned char>(src_[pos_ + ahead]) : -1;
}

void Lexer::newLine()
{
    if (peekByte() == '\r' && peekByte(1) == '\n')
        ++pos_;
    ++pos_;
    ++line_;
}

void Lexer::skipBlockComment()
{
    const int startLine = line_;
    pos_ += 2;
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
            pos_ += 2;
        } else if (c == '*' && peekByte(1) == '/') {
            --depth;
            pos_ += 2;
        } else {
            ++pos_;
        }
    }
}

void Lexer::skipSpaceAndComments()
{
    for (;;) {
        const int c = peekByte();
        if (c == ' ' || c == '\t') {
            ++pos_;
        } else if (isLineEnd(c)) {
            newLine();
        } else if (c == '/' && peekByte(1) == '/') {
            while (peekByte() >= 0 && !isLineEnd(peekByte()))
                ++pos_;
        } else if (c == '/' && peekByte(1) == '*') {
            skipBlockComment();
        } else {
            return;
        }
    }
}

Token Lexer::next()
{
    skipSpaceAndComments();
    const int c = peekByte();
    if (c < 0) {
        Token t;
        t.kind = Token::Kind::EndOfFile;
        t.line = line_;
        return t;
    }
    if (isAlpha(c))
        return readWord();
    if (isDigit(c))
        return readNumber();
    if (c == '"')
        return readString();
    if (c < 0x20 || c >= 0x7F)
        throw ScriptError{line_, std::string("Unknown character: '") + static_cast<char>(c) + "'"};
    Token t;
    t.kind = Token::Kind::Punct;
    t.line = line_;
    t.text = std::string(1, static_cast<char>(c));
    ++pos_;
    return t;
}

Token Lexer::readWord()
{
    Token t;
    t.kind = Token::Kind::Word;
    t.line = line_;
    const std::size_t start = pos_;
    while (isWordChar(peekByte()))
        ++pos_;
    t.text = std::string(src_.substr(start, pos_ - start));
    t.keyword = lookupKeyword(t.text);
    return t;
}

Token Lexer::readNumber()
{
    Token t;
    t.kind = Token::Kind::Number;
    t.line = line_;
    const std::size_t start = pos_;
    std::uint64_t v = 0;
    if (peekByte() == '0' && (peekByte(1) == 'x' || peekByte(1) == 'X')) {
        pos_ += 2;
        while (hexValue(peekByte()) >= 0)
            v = saturate(v * 16 + static_cast<std::uint64_t>(hexValue(src_[pos_++])));
    } else {
        while (isDigit(peekByte()))
            v = saturate(v * 10 + static_cast<std::uint64_t>(src_[pos_++] - '0'));
    }
    if (peekByte() == '.') {
        const int s = peekByte(1);
        if (s == 'b' || s == 'B' || s == 'w' || s == 'W' || s == 'l' || s == 'L') {
            t.byteSize = (s == 'b' || s == 'B') ? 1 : (s == 'w' || s == 'W') ? 2 : 4;
            pos_ += 2;
        }
    }
    while (peekByte() == 'u' || peekByte() == 'U' || peekByte() == 'l' || peekByte() == 'L')
        ++pos_;
    t.value = v;
    t.text = std::string(src_.substr(start, pos_ - start));
    return t;
}

void Lexer::readEscape(Bytes& out, bool& ended)
{
    // pos_ is on the character after the backslash, which exists and is not a line end.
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
            v = v * 8 + static_cast<std::uint32_t>(src_[pos_++] - '0');
        if (v != 0)
            store(v & 0xFF);
        return;
    }
    ++pos_;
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
            v = v * 16 + static_cast<std::uint32_t>(hexValue(src_[pos_++]));
        if (v != 0)
            store(v);
        return;
    }
    default:
        store(static_cast<std::uint32_t>(c));
        return;
    }
}

Token Lexer::readString()
{
    Token t;
    t.kind = Token::Kind::String;
    t.line = line_;
    ++pos_;
    bool ended = false;
    for (;;) {
        const int c = peekByte();
        if (c < 0 || isLineEnd(c))
            throw ScriptError{t.line, "Unterminated string"};
        if (c == '"') {
            ++pos_;
            break;
        }
        if (c == '\\') {
            const int e = peekByte(1);
            if (e < 0 || isLineEnd(e))
                throw ScriptError{t.line, "Unterminated string"};
            ++pos_;
            readEscape(t.bytes, ended);
            continue;
        }
        // Plain bytes up to the next quote, backslash or line end go in as one run.
        std::size_t end = pos_;
        while (end < src_.size() && src_[end] != '"' && src_[end] != '\\' && src_[end] != '\r' &&
               src_[end] != '\n' && src_[end] != '\0')
            ++end;
        if (end == pos_) {
            ended = true; // a raw zero byte ends the text as the handheld sees it
            ++pos_;
            continue;
        }
        if (!ended)
            t.bytes.insert(t.bytes.end(), src_.begin() + static_cast<std::ptrdiff_t>(pos_),
                           src_.begin() + static_cast<std::ptrdiff_t>(end));
        pos_ = end;
    }
    return t;
}

} // namespace palmrc
