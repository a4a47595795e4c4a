// libFuzzer entry: the PE version reader must stay inside any byte string it is given.
#include "pe_version_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t versionMs = 0;
    std::uint32_t versionLs = 0;
    tsy::readPeFileVersion(data, size, &versionMs, &versionLs);
    return 0;
}
