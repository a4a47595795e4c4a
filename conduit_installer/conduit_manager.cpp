/*
 * Finds and loads the Conduit Manager library and asks it where HotSync lives. loadConduitManager
 * loads the copy in the installer's source folder and learns the HotSync folder through
 * getHotSyncPaths. If the copy in that folder loads, it switches to that copy and frees the first.
 * getHotSyncPaths calls CmGetHotSyncExecPath, limits the reply to the buffer, and cuts a path
 * naming an .exe back to its folder.
 */
#include "conduit_manager.h"

#include "result_codes.h"

#include <algorithm>
#include <cstring>

namespace tsy {

std::int32_t loadConduitManager(const char* sourceFolder, Module* conduitManager)
{
    PathBuffer path;
    if (!joinInto(path, {sourceFolder, "\\", "CondMgr.dll"}))
        return pathTooLong;
    Module installerCopy = platform().loadLibrary(path);
    if (!installerCopy)
        return condMgrNotIncluded;

    PathBuffer folder;
    std::int32_t length = 0;
    if (const std::int32_t result = getHotSyncPaths(installerCopy, folder, &length))
        return result;

    if (!joinInto(path, {folder, "\\", "CondMgr.dll"}))
        return pathTooLong;
    if (Module hotSyncCopy = platform().loadLibrary(path)) {
        platform().freeLibrary(installerCopy);
        *conduitManager = hotSyncCopy;
    } else {
        *conduitManager = installerCopy;
    }
    return success;
}

std::int32_t getHotSyncPaths(Module conduitManager, PathBuffer& folder, std::int32_t* length, char* executablePath,
    std::size_t executablePathSize)
{
    folder[0] = '\0';
    if (executablePath && executablePathSize > 0)
        executablePath[0] = '\0';
    auto getExecPath = bindProc<CmGetHotSyncExecPathFn>(conduitManager, "CmGetHotSyncExecPath");
    if (!getExecPath)
        return invalidCondMgr;
    *length = static_cast<std::int32_t>(pathSize);
    if (const std::int32_t result = getExecPath(folder, length))
        return result;

    // Whatever the Conduit Manager wrote, only a terminated text inside the buffer is used.
    const std::size_t textLength = strnlen(folder, pathSize);
    // If no terminator lies within pathSize, the reply is emptied and reported as too long.
    if (textLength == pathSize) {
        folder[0] = '\0';
        *length = 0;
        return pathTooLong;
    }
    if (std::strstr(folder, ".exe")) {
        if (executablePath && !joinInto(executablePath, executablePathSize, {folder}))
            return pathTooLong;
        // Starts at the smaller of the text's length and the reported length, then steps back to
        // the last backslash. For example, "C:\Palm\HotSync.exe" becomes "C:\Palm". With no
        // backslash, the folder ends up empty.
        std::size_t cut = std::min<std::size_t>(textLength, static_cast<std::size_t>(std::max(*length, 0)));
        while (cut > 0 && folder[cut] != '\\')
            --cut;
        folder[cut] = '\0';
    }
    *length = static_cast<std::int32_t>(std::strlen(folder));
    return success;
}

} // namespace tsy
