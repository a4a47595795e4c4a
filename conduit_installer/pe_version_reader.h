#pragma once
// Reads the fixed file version from the version resource of a Windows executable held in
// memory. Every read is checked against the buffer, so any byte string is safe to pass.
#include <cstddef>
#include <cstdint>

namespace tsy {

bool readPeFileVersion(const unsigned char* data, std::size_t size, std::uint32_t* versionMs, std::uint32_t* versionLs);

} // namespace tsy
