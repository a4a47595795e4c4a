#pragma once
#include <cstddef>
#include <cstdint>

namespace tsy {

constexpr std::size_t commandLineSize = 1024;

// Runs Palm's install tool from the HotSync folder on the files of appFolder (which ends with a
// backslash) and waits for it to end, keeping its window in front. Returns a result code.
std::int32_t installPalmFiles(
    const char* const* files, std::size_t fileCount, const char* appFolder, const char* hotSyncFolder);

} // namespace tsy
