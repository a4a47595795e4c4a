#include "palmrc/compiler.h"

#include "script_error.h"
#include "script_parser.h"

#include <new>

namespace palmrc {

CompileResult compileScript(std::string_view source)
{
    CompileResult result;
    try {
        ScriptParser parser(source, result.diagnostics);
        result.resources = parser.parseAll();
        result.ok = true;
    } catch (const ScriptError& e) {
        result.diagnostics.push_back(Diagnostic{Diagnostic::Kind::Error, e.line, e.message});
    } catch (const std::bad_alloc&) {
        result.diagnostics.push_back(Diagnostic{Diagnostic::Kind::Error, 0, "Out of memory"});
    }
    if (!result.ok)
        result.resources.clear();
    return result;
}

} // namespace palmrc
