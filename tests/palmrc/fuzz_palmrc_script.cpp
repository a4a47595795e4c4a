// Any bytes as a script: the compiler must answer with resources or an error, the same whether
// the script is in memory or read piece by piece, and a database built from what it compiled must
// read back to the same resources; its forms and navigation tables must read back to their objects.
#include "palmrc/compiler.h"
#include "palmrc/database.h"
#include "palmrc/form_decoder.h"
#include "script_error.h"
#include "script_parser.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Small reads through the smallest window, so that window edges fall everywhere.
bool streamedCompilesAlike(const std::uint8_t* data, std::size_t size, const palmrc::CompileResult& whole)
{
    std::size_t at = 0;
    const palmrc::ScriptReader read = [&](char* buffer, std::size_t max) {
        const std::size_t n = std::min({max, std::size_t{7}, size - at});
        if (n > 0)
            std::memcpy(buffer, data + at, n);
        at += n;
        return n;
    };
    std::size_t index = 0;
    bool same = true;
    const palmrc::ResourceSink compare
        = [&](const palmrc::ResourceType& type, std::uint16_t id, std::span<const std::uint8_t> bytes) {
              same = same && whole.ok && index < whole.resources.size() && whole.resources[index].type == type
                  && whole.resources[index].id == id
                  && std::equal(bytes.begin(), bytes.end(), whole.resources[index].data.begin(),
                      whole.resources[index].data.end());
              ++index;
          };
    std::vector<palmrc::Diagnostic> diagnostics;
    const bool ok = palmrc::compileScript(read, compare, diagnostics, 0);
    if (ok != whole.ok || diagnostics.size() != whole.diagnostics.size())
        return false;
    for (std::size_t i = 0; i < diagnostics.size(); ++i)
        if (diagnostics[i].line != whole.diagnostics[i].line || diagnostics[i].text != whole.diagnostics[i].text)
            return false;
    return !ok || (same && index == whole.resources.size());
}

bool decodesToItself(const palmrc::ResourceType& type, std::span<const std::uint8_t> data)
{
    palmrc::Bytes again;
    if (type == palmrc::makeType("tFRM")) {
        const palmrc::FormDecodeResult decoded = palmrc::decodeForm(data);
        if (decoded.ok)
            palmrc::encodeForm(decoded.form, again);
        return decoded.ok && std::equal(again.begin(), again.end(), data.begin(), data.end());
    }
    const palmrc::NavigationDecodeResult decoded = palmrc::decodeNavigation(data);
    if (decoded.ok)
        palmrc::encodeNavigation(decoded.navigation, again);
    return decoded.ok && std::equal(again.begin(), again.end(), data.begin(), data.end());
}

// Every form the script defines reads back to its objects, and so does every navigation table
// unless HEX data (which may give any type any bytes) could have made it.
bool compiledFormsDecode(std::string_view script)
{
    const std::string_view hex = "hex";
    const bool rawData = std::search(script.begin(), script.end(), hex.begin(), hex.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    }) != script.end();
    bool formNext = false;
    bool decoded = true;
    const palmrc::ResourceSink check
        = [&](const palmrc::ResourceType& type, std::uint16_t, std::span<const std::uint8_t> data) {
              if (formNext || (!rawData && type == palmrc::makeType("fnav")))
                  decoded = decoded && decodesToItself(type, data);
              formNext = false;
          };
    std::vector<palmrc::Diagnostic> diagnostics;
    try {
        palmrc::ScriptParser parser(script, diagnostics, check);
        parser.observeForms([&](const palmrc::Form&) { formNext = true; });
        parser.parseAll();
    } catch (const palmrc::ScriptError&) {
        return false; // it compiled once already
    }
    return decoded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const palmrc::CompileResult result
        = palmrc::compileScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (result.ok == (!result.diagnostics.empty() && result.diagnostics.back().kind == palmrc::Diagnostic::Kind::Error))
        std::abort(); // success and a final error contradict each other
    if (!streamedCompilesAlike(data, size, result))
        std::abort();
    if (!result.ok)
        return 0;
    if (!compiledFormsDecode(std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort();

    std::vector<palmrc::ResourceView> sorted = palmrc::viewsOf(result.resources);
    palmrc::sortResources(sorted);
    palmrc::DatabaseHeader header;
    header.type = palmrc::makeType("tsrm");
    header.creator = palmrc::makeType("Tvlc");
    palmrc::Bytes file;
    std::string error;
    if (!palmrc::writeDatabase(header, sorted, file, error))
        return 0;
    const palmrc::ReadDatabaseResult back = palmrc::readDatabase(file);
    if (!back.ok || back.resources.size() != sorted.size())
        std::abort();
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (back.resources[i].type != sorted[i].type || back.resources[i].id != sorted[i].id
            || !std::equal(back.resources[i].data.begin(), back.resources[i].data.end(), sorted[i].data.begin(),
                sorted[i].data.end()))
            std::abort();
    return 0;
}
