// Any bytes as a script: the compiler must answer with resources or an error, and a database
// built from what it compiled must read back to the same resources.
#include "palmrc/compiler.h"
#include "palmrc/database.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const palmrc::CompileResult result =
        palmrc::compileScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (result.ok == (!result.diagnostics.empty() &&
                      result.diagnostics.back().kind == palmrc::Diagnostic::Kind::Error))
        std::abort(); // success and a final error contradict each other
    if (!result.ok)
        return 0;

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
        if (back.resources[i].type != sorted[i].type || back.resources[i].id != sorted[i].id ||
            !std::equal(back.resources[i].data.begin(), back.resources[i].data.end(), sorted[i].data.begin(),
                        sorted[i].data.end()))
            std::abort();
    return 0;
}
