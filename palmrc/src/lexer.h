#pragma once

#include "keywords.h"
#include "palmrc/bytes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace palmrc {

struct Token
{
    enum class Kind { Word, Number, String, Punct, EndOfFile };
    Kind kind = Kind::EndOfFile;
    int line = 0;
    std::string text;          // word spelling, punctuation character, or number spelling
    Keyword keyword = Keyword::None;
    std::uint64_t value = 0;   // number value, saturated far above any 32-bit value
    int byteSize = 1;          // 1, 2 or 4 from a .b/.w/.l suffix
    Bytes bytes;               // string content after escapes

    bool isPunct(char c) const { return kind == Kind::Punct && text.size() == 1 && text[0] == c; }
    bool is(Keyword k) const { return kind == Kind::Word && keyword == k; }
};

// Splits the script into tokens. Line ends (CR LF, LF, lone CR) only end comments and strings.
class Lexer
{
public:
    using WarningSink = std::function<void(int line, const std::string& text)>;

    Lexer(std::string_view source, WarningSink warn);

    // Throws ScriptError on a byte that cannot start a token or an unterminated string.
    Token next();

private:
    void skipSpaceAndComments();
    void skipBlockComment();
    void newLine();
    Token readWord();
    Token readNumber();
    Token readString();
    void readEscape(Bytes& out, bool& ended);
    int peekByte(std::size_t ahead = 0) const;

    std::string_view src_;
    std::size_t pos_ = 0;
    int line_ = 1;
    WarningSink warn_;
};

} // namespace palmrc
