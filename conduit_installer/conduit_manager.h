#pragma once
// Binding of Palm Desktop's Conduit Manager ("CondMgr.dll") at run time.
#include "path_buffer.h"
#include "platform.h"

#include <cstdint>

#if defined(_WIN32)
#define TSY_PALM_API __stdcall
#else
#define TSY_PALM_API
#endif

namespace tsy {

using CmGetHotSyncExecPathFn = std::int32_t(TSY_PALM_API*)(char* buffer, std::int32_t* length);
using CmInstallCreatorFn = std::int32_t(TSY_PALM_API*)(const char* creator, std::int32_t type);
using CmSetCreatorTextFn = std::int32_t(TSY_PALM_API*)(const char* creator, const char* value);
using CmSetCreatorValueFn = std::int32_t(TSY_PALM_API*)(const char* creator, std::int32_t value);
using CmRemoveConduitByCreatorIDFn = std::int32_t(TSY_PALM_API*)(const char* creator);

// Loads the installer's copy from sourceFolder, then prefers the copy that belongs to the
// installed HotSync. Returns a result code; on success conduitManager holds the library.
std::int32_t loadConduitManager(const char* sourceFolder, Module* conduitManager);

// Asks the Conduit Manager for the HotSync executable. folder receives its folder and length
// the folder's length (0 when HotSync is not installed); executablePath, when given, the full path.
std::int32_t getHotSyncPaths(Module conduitManager, PathBuffer& folder, std::int32_t* length,
    char* executablePath = nullptr, std::size_t executablePathSize = 0);

} // namespace tsy
