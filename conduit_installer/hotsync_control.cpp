/*
 * Drives the HotSync Manager through HsApi.dll, looking up each export by name on every call, so
 * every helper falls back to a fixed answer when the module handle or an export is missing.
 * loadHotSyncApi must fill the Module before any other helper is used. The stop and start helpers
 * request a new app status and then poll the running check, and checkHotSyncVersion compares the
 * executable's fixed file version with a floor.
 */
#include "hotsync_control.h"

#include "installer_messages.h"
#include "path_buffer.h"
#include "result_codes.h"

namespace tsy {

namespace {

constexpr std::uint32_t lowestSupportedMs = 0x00030000; // 3.0
constexpr std::uint32_t lowestSupportedLs = 0x00020000; // .2.0

void setAppStatus(Module hotSyncApi, std::int32_t state)
{
    if (auto setStatus = bindProc<HsSetAppStatusFn>(hotSyncApi, "HsSetAppStatus"))
        setStatus(state, 0);
}

} // namespace

std::int32_t loadHotSyncApi(const char* hotSyncFolder, const char* sourceFolder, Module* hotSyncApi)
{
    PathBuffer path;
    if (!joinInto(path, {hotSyncFolder, "\\", "HsApi.dll"}))
        return pathTooLong;
    // The copy in the HotSync folder wins, and the source folder is tried only when that load
    // fails.
    if ((*hotSyncApi = platform().loadLibrary(path)))
        return success;
    if (!joinInto(path, {sourceFolder, "\\", "HsApi.dll"}))
        return pathTooLong;
    if ((*hotSyncApi = platform().loadLibrary(path)))
        return success;
    return hsApiNotFound;
}

bool isHotSyncRunning(Module hotSyncApi)
{
    auto checkStatus = bindProc<HsCheckApiStatusFn>(hotSyncApi, "HsCheckApiStatus");
    return checkStatus && checkStatus() == 0;
}

bool isSyncInProgress(Module hotSyncApi)
{
    if (!isHotSyncRunning(hotSyncApi))
        return true;
    auto getSyncStatus = bindProc<HsGetSyncStatusFn>(hotSyncApi, "HsGetSyncStatus");
    if (!getSyncStatus)
        return true;
    std::uint32_t status = 1;
    return getSyncStatus(&status) != 0 || status != 0;
}

void stopHotSync(Module hotSyncApi)
{
    if (!isHotSyncRunning(hotSyncApi))
        return;
    setAppStatus(hotSyncApi, 0);
    // The wait is at most hotSyncPolls times hotSyncPollIntervalMs, that is 60 × 500 ms = 30 s,
    // and it ends early once the API stops answering. A timeout returns silently.
    for (int poll = 0; poll < hotSyncPolls && isHotSyncRunning(hotSyncApi); ++poll)
        platform().sleep(hotSyncPollIntervalMs);
}

void startHotSync(Module hotSyncApi)
{
    if (isHotSyncRunning(hotSyncApi))
        return;
    showTimedMessage("Restarting HotSync.", 3000);
    setAppStatus(hotSyncApi, 1);
    for (int poll = 0; poll < hotSyncPolls && !isHotSyncRunning(hotSyncApi); ++poll)
        platform().sleep(hotSyncPollIntervalMs);
}

bool checkHotSyncVersion(const char* hotSyncExecutable)
{
    std::uint32_t versionMs = 0;
    std::uint32_t versionLs = 0;
    const bool supported = platform().fileVersion(hotSyncExecutable, &versionMs, &versionLs)
        && (versionMs > lowestSupportedMs || (versionMs == lowestSupportedMs && versionLs >= lowestSupportedLs));
    if (!supported)
        showInstallerWarning("An unsupported version of HotSync was detected. Please go to the Palm website to "
                             "download version 3.0.1 or greater.");
    return supported;
}

void showTimedMessage(const char* text, unsigned durationMs)
{
    platform().showTimedMessage(text, durationMs);
}

} // namespace tsy
