// HotSync control and the handheld install, as offered to the installer.
#include "handheld_install.h"

#include "TsyCondInst.h"
#include "conduit_manager.h"
#include "hotsync_control.h"
#include "result_codes.h"

#include <cstring>

using namespace tsy;

namespace {

// Each wait for instapp.exe lasts up to this long; after it, the window is brought to the front
// again.
constexpr unsigned installToolWaitMs = 3000;

// Joins parts into a scratch buffer first and appends them only if they fit after the text already
// present. On false, commandLine is unchanged. commandLine must be terminated.
bool appendTo(char (&commandLine)[commandLineSize], std::initializer_list<const char*> parts)
{
    char joined[commandLineSize];
    if (!joinInto(joined, parts))
        return false;
    const std::size_t used = std::strlen(commandLine);
    // Using >= keeps one byte free for the terminator.
    if (std::strlen(joined) >= commandLineSize - used)
        return false;
    std::strcpy(commandLine + used, joined);
    return true;
}

// Loads the Conduit Manager and asks it for the HotSync paths. Returns false, after showing an
// error (but not the absence of HotSync), when the export has to give up.
bool findHotSync(const char* sourceFolder, PathBuffer& folder, char* executablePath, std::size_t executablePathSize)
{
    Module conduitManager = nullptr;
    std::int32_t result = loadConduitManager(sourceFolder, &conduitManager);
    std::int32_t length = 0;
    if (result == success)
        result = getHotSyncPaths(conduitManager, folder, &length, executablePath, executablePathSize);
    if (result != success) {
        DecodePCIErrorCode(result);
        return false;
    }
    // Success with a zero length returns false without a message, so a missing HotSync stays
    // silent here.
    return length != 0;
}

bool openHotSyncApi(const char* hotSyncFolder, const char* sourceFolder, Module* hotSyncApi)
{
    // A failed load is shown to the user through DecodePCIErrorCode, and the caller only gets
    // false.
    if (const std::int32_t result = loadHotSyncApi(hotSyncFolder, sourceFolder, hotSyncApi)) {
        DecodePCIErrorCode(result);
        return false;
    }
    return true;
}

} // namespace

namespace tsy {

// Builds the quoted instapp.exe from hotSyncFolder, then each file as appFolder joined directly to
// its name. appFolder must therefore end in a separator, as in "C:\App\" and "TessalyViewer.prc".
// Returns pathTooLong when the command line would overflow.
std::int32_t installPalmFiles(
    const char* const* files, std::size_t fileCount, const char* appFolder, const char* hotSyncFolder)
{
    char commandLine[commandLineSize] = "";
    if (!appendTo(commandLine, {"\"", hotSyncFolder, "\\", "instapp.exe", "\""}))
        return pathTooLong;
    for (std::size_t i = 0; i < fileCount; ++i) {
        if (!appendTo(commandLine, {" \"", appFolder, files[i], "\""}))
            return pathTooLong;
    }

    ProcessInfo process;
    // A failed launch shows its own box and still returns success, so the caller's
    // DecodePCIErrorCode adds nothing.
    if (!platform().startProcess(commandLine, hotSyncFolder, &process)) {
        platform().messageBox(
            "Failed to launch instapp.exe", "Tessaly", boxOk | boxIconWarning | boxTopmost | boxTaskModal);
        return success;
    }
    // Waits until instapp.exe exits, bringing it to the front every 3000 ms; there is no overall
    // limit.
    do {
        platform().bringToFront(process);
    } while (!platform().waitForExit(process, installToolWaitMs));
    platform().closeProcess(process);
    return success;
}

} // namespace tsy

// Returns 0 only when HotSync is not found. Otherwise it returns 1, even when the install failed,
// because that error has already been shown.
extern "C" int32_t TSY_CALL InstallerInstallPalmApp(const char* sourceFolder, const char* appFolder)
{
    static const char* const handheldFiles[] = {"TessalyViewer.prc"};
    PathBuffer hotSyncFolder;
    if (!findHotSync(sourceFolder, hotSyncFolder, nullptr, 0))
        return 0;
    DecodePCIErrorCode(installPalmFiles(handheldFiles, 1, appFolder, hotSyncFolder));
    return 1;
}

extern "C" int32_t TSY_CALL InstallerStartHotSync(const char* sourceFolder, const char*)
{
    PathBuffer hotSyncFolder;
    Module hotSyncApi = nullptr;
    // Both the HotSync folder and its API library must be found, or the call returns 0; errors
    // other than a missing HotSync are shown on the way.
    if (!findHotSync(sourceFolder, hotSyncFolder, nullptr, 0)
        || !openHotSyncApi(hotSyncFolder, sourceFolder, &hotSyncApi))
        return 0;
    startHotSync(hotSyncApi);
    return 1;
}

extern "C" int32_t TSY_CALL InstallerCheckHSInstall(const char* sourceFolder, const char*)
{
    PathBuffer hotSyncFolder;
    PathBuffer hotSyncExecutable;
    if (!findHotSync(sourceFolder, hotSyncFolder, hotSyncExecutable, pathSize))
        return 0;
    // Gives 1 only when the HotSync executable's version passes checkHotSyncVersion.
    return checkHotSyncVersion(hotSyncExecutable) ? 1 : 0;
}

extern "C" int32_t TSY_CALL InstallerIsHotSyncRunning(const char* sourceFolder, const char*)
{
    PathBuffer hotSyncFolder;
    Module hotSyncApi = nullptr;
    if (!findHotSync(sourceFolder, hotSyncFolder, nullptr, 0)
        || !openHotSyncApi(hotSyncFolder, sourceFolder, &hotSyncApi))
        return 0;
    // Returns 0 both when HotSync is not running and when it could not be found or loaded.
    return isHotSyncRunning(hotSyncApi) ? 1 : 0;
}
