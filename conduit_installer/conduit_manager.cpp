#include "conduit_manager.h"

#include "result_codes.h"

#include <algorithm>
#include <cstring>

namespace tsy {

std::int32_t loadConduitManager(const char* sourceFolder, Module* conduitManager)
{
    PathBuffer path;
    if (!joinInto(path, {sourceFolder, "\\", "CondMgr.dll"}))
        return kPathTooLong;
    Module installerCopy = platform().loadLibrary(path);
    if (!installerCopy)
        return kCondMgrNotIncluded;

    PathBuffer folder;
    std::int32_t length = 0;
    if (const std::int32_t result = getHotSyncPaths(installerCopy, folder, &length))
        return result;

    if (!joinInto(path, {folder, "\\", "CondMgr.dll"}))
        return kPathTooLong;
    if (Module hotSyncCopy = platform().loadLibrary(path)) {
        platform().freeLibrary(installerCopy);
        *conduitManager = hotSyncCopy;
    } else {
        *conduitManager = installerCopy;
    }
    return kSuccess;
}

std::int32_t getHotSyncPaths(Module conduitManager, PathBuffer& folder, std::int32_t* length,
    char* executablePath, std::size_t executablePathSize)
{
    folder[0] = '\0';
    if (executablePath && executablePathSize > 0)
        executablePath[0] = '\0';
    auto getExecPath = bindProc<CmGetHotSyncExecPathFn>(conduitManager, "CmGetHotSyncExecPath");
    if (!getExecPath)
        return kInvalidCondMgr;
    *length = static_cast<std::int32_t>(kPathSize);
    if (const std::int32_t result = getExecPath(folder, length))
        return result;

    // Whatever the Conduit Manager wrote, only a terminated text inside the buffer is used.
    const std::size_t textLength = strnlen(folder, kPathSize);
    if (textLength == kPathSize) {
        folder[0] = '\0';
        *length = 0;
        return kPathTooLong;
    }
    if (std::strstr(folder, ".exe")) {
        if (executablePath && !joinInto(executablePath, executablePathSize, {folder}))
            return kPathTooLong;
        std::size_t cut = std::min<std::size_t>(textLength, static_cast<std::size_t>(std::max(*length, 0)));
        while (cut > 0 && folder[cut] != '\\')
            --cut;
        folder[cut] = '\0';
    }
    *length = static_cast<std::int32_t>(std::strlen(folder));
    return kSuccess;
}

}  // namespace tsy
