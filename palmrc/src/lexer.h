#pragma once

#include "keywords.h"
#include "palmrc/bytes.h"
#include "palmrc/compiler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace palmrc {

struct Token {
    enum class Kind { Word, Number, String, Punct, EndOfFile };
    Kind kind = Kind::EndOfFile;
    int line = 0;
    std::string text; // word spelling, punctuation character, or number spelling
    Keyword keyword = Keyword::None;
    std::uint64_t value = 0; // number value, saturated far above any 32-bit value
    int byteSize = 1;        // 1, 2 or 4 from a .b/.w/.l suffix
    Bytes bytes;             // string content after escapes

    bool isPunct(char c) const { return kind == Kind::Punct && text.size() == 1 && text[0] == c; }
    bool is(Keyword k) const { return kind == Kind::Word && keyword == k; }
};

// Splits the script into tokens. Line ends (CR LF, LF, lone CR) only end comments and strings.
// The script is either wholly in memory or read piece by piece into a window, so that a large
// script file is never held in memory at once.
class Lexer {
public:
    using WarningSink = std::function<void(int line, const std::string& text)>;

    Lexer(std::string_view source, WarningSink warn);
    Lexer(const ScriptReader& read, std::size_t windowSize, WarningSink warn);

    // Fills `t` with the next token, reusing its buffers.
    // Throws ScriptError on a byte that cannot start a token or an unterminated string.
    void next(Token& t);

private:
    void skipSpaceAndComments();
    void skipBlockComment();
    void newLine();
    void readWord(Token& t);
    void readNumber(Token& t);
    void readString(Token& t);
    void readEscape(Bytes& out, bool& ended);
    int peekByte(std::size_t ahead = 0);
    bool fill(std::size_t need);

    const char* cur_ = nullptr;
    const char* end_ = nullptr;
    const ScriptReader* read_ = nullptr;
    std::unique_ptr<char[]> window_;
    std::size_t windowSize_ = 0;
    int line_ = 1;
    WarningSink warn_;
};

} // namespace palmrc
