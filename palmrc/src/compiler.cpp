/*
 * Runs the script parser and turns the errors it throws into diagnostics. One overload gathers
 * every emitted resource into its result and drops them all when compiling fails. The other
 * streams each resource to the caller's sink as it is made, so resources passed on before an error
 * stay with the caller.
 */
#include "palmrc/compiler.h"

#include "script_error.h"
#include "script_parser.h"

#include <new>

namespace palmrc {

namespace {

template <typename Parse>
bool compileWith(std::vector<Diagnostic>& diagnostics, Parse parse)
{
    try {
        parse();
        return true;
    } catch (const ScriptError& e) {
        diagnostics.push_back(Diagnostic{Diagnostic::Kind::Error, e.line, e.message});
    } catch (const std::bad_alloc&) {
        diagnostics.push_back(Diagnostic{Diagnostic::Kind::Error, 0, "Out of memory"});
    }
    return false;
}

} // namespace

CompileResult compileScript(std::string_view source)
{
    CompileResult result;
    const ResourceSink collect = [&](const ResourceType& type, std::uint16_t id, std::span<const std::uint8_t> data) {
        result.resources.push_back(Resource{type, id, Bytes(data.begin(), data.end())});
    };
    result.ok = compileWith(result.diagnostics, [&] { ScriptParser(source, result.diagnostics, collect).parseAll(); });
    // A failed compile returns no resources, not even those emitted before the error.
    if (!result.ok)
        result.resources.clear();
    return result;
}

bool compileScript(
    const ScriptReader& read, const ResourceSink& sink, std::vector<Diagnostic>& diagnostics, std::size_t windowSize)
{
    return compileWith(diagnostics, [&] { ScriptParser(read, windowSize, diagnostics, sink).parseAll(); });
}

} // namespace palmrc
