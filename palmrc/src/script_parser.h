#pragma once

#include "form.h"
#include "lexer.h"
#include "palmrc/compiler.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace palmrc {

// Recursive-descent reader of the script subset; produces resources in completion order.
// Every failure is thrown as ScriptError.
class ScriptParser
{
public:
    ScriptParser(std::string_view source, std::vector<Diagnostic>& diagnostics);

    std::vector<Resource> parseAll();

private:
    // tokens
    const Token& peek() const { return lookahead_; }
    Token take();
    bool takeIf(Keyword k);
    bool takeIfPunct(char c);
    void expectPunct(char c, std::string_view what);
    [[noreturn]] void fail(const Token& at, const std::string& message) const;
    void warn(int line, const std::string& text);
    static std::string describe(const Token& t);
    static std::string tokenText(const Token& t);

    // values
    int parseExpression(std::string_view what);
    int parseOperand(std::string_view what);
    int parseId(std::string_view what);
    Bytes parseString(std::string_view what);
    std::optional<int> parseRectValue(std::string_view what);

    // top level
    void parseHex();
    void parseStringTable();
    void parseTextResource(std::string_view type, bool padToEven);
    void parseNavigation();
    void parseForm();
    void addResource(std::string_view type, int id, Bytes data, int line);

    // form objects
    FormObject parseObject(const Token& start);
    void parseRect(FormObject& o, bool pointOnly);
    void parseAttributes(FormObject& o, Keyword kind);
    void applyAttribute(FormObject& o, Keyword attribute);
    void finishObject(FormObject& o, Keyword kind, const Token& start);
    void resolveAuto(FormObject& o, Keyword kind, const Token& start);

    Lexer lexer_;
    Token lookahead_;
    std::vector<Diagnostic>& diagnostics_;
    std::vector<Resource> resources_;
    Rect prev_;
    int expressionDepth_ = 0;
};

} // namespace palmrc
