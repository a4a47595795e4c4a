#pragma once

#include "form.h"
#include "lexer.h"
#include "palmrc/compiler.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace palmrc {

// Recursive-descent reader of the script subset; produces resources in completion order.
// Every failure is thrown as ScriptError.
class ScriptParser {
public:
    ScriptParser(std::string_view source, std::vector<Diagnostic>& diagnostics, const ResourceSink& sink);
    ScriptParser(const ScriptReader& read, std::size_t windowSize, std::vector<Diagnostic>& diagnostics,
        const ResourceSink& sink);

    void parseAll();

    // Shown every form just before it is encoded, its objects resolved: to check what the form's
    // bytes say against what the script said.
    void observeForms(std::function<void(const Form&)> observer) { formObserver_ = std::move(observer); }

private:
    // tokens; a taken token stays valid until the next take
    const Token& peek() const { return tokens_[current_]; }
    const Token& take();
    bool takeIf(Keyword k);
    bool takeIfPunct(char c);
    void expectPunct(char c, std::string_view what);
    [[noreturn]] void fail(const Token& at, const std::string& message) const;
    [[noreturn]] static void fail(int line, const std::string& message);
    void warn(int line, const std::string& text);
    static std::string describe(const Token& t);
    static std::string tokenText(const Token& t);

    // values
    int parseExpression(std::string_view what);
    int parseOperand(std::string_view what);
    int parseId(std::string_view what);
    int parseResourceId();
    Bytes parseString(std::string_view what);
    void appendString(Bytes& out, std::string_view what);
    std::optional<int> parseRectValue(std::string_view what);

    // top level
    void parseHex();
    void parseStringTable();
    void parseTextResource(std::string_view type, bool padToEven);
    void parseNavigation();
    struct NavigationHead {
        bool hasInitialState = false;
        std::uint32_t initialState = 0;
        int initialObject = 0;
        int jumpObject = 0;
        int bottomLeftObject = 0;
    };
    struct NavigationEntry {
        int id = 0;
        std::uint32_t flags = 0;
        int above = 0;
        int below = 0;
    };
    NavigationHead parseNavigationHead();
    std::vector<NavigationEntry> parseNavigationEntries(bool hasInitialState);
    NavigationEntry parseNavigationEntry();
    static void encodeNavigation(const NavigationHead& head, const std::vector<NavigationEntry>& entries, Bytes& data);
    void parseForm();
    void addResource(std::string_view type, int id, const Bytes& data, int line);

    // form objects
    FormObject parseObject(const Token& start);
    void parseRect(FormObject& o, bool pointOnly);
    void parseAttributes(FormObject& o, Keyword kind);
    void applyAttribute(FormObject& o, Keyword attribute);
    void finishObject(FormObject& o, Keyword kind, const Token& start);
    void resolveAuto(FormObject& o, Keyword kind, const Token& start);

    Lexer lexer_;
    // The look-ahead and the token taken last, in turn; reused, so that tokens cost no allocation.
    Token tokens_[2];
    int current_ = 0;
    std::vector<Diagnostic>& diagnostics_;
    const ResourceSink& sink_;
    // The resource being built; reused so that its memory is touched once, not per resource.
    Bytes data_;
    Rect prev_;
    int expressionDepth_ = 0;
    std::function<void(const Form&)> formObserver_;
};

} // namespace palmrc
