// Registering and removing the conduit with the Conduit Manager, and the messages for the
// library's result codes.
#include "TsyCondInst.h"

#include "conduit_manager.h"
#include "hotsync_control.h"
#include "installer_messages.h"
#include "result_codes.h"

using namespace tsy;

namespace {

// The nine Conduit Manager entry points that registration uses, each bound by name from the loaded
// library.
struct CreatorCalls {
    CmInstallCreatorFn installCreator;
    CmSetCreatorTextFn setModule;
    CmSetCreatorTextFn setDirectory;
    CmSetCreatorTextFn setFile;
    CmSetCreatorTextFn setRemote;
    CmSetCreatorTextFn setName;
    CmSetCreatorValueFn setPriority;
    CmSetCreatorTextFn setInfo;
    CmSetCreatorValueFn setIntegrate;

    // True only when all nine are bound. InstallConduit checks this before it makes any call, so a
    // partial library registers nothing.
    bool complete() const
    {
        return installCreator && setModule && setDirectory && setFile && setRemote && setName && setPriority && setInfo
            && setIntegrate;
    }
};

CreatorCalls bindCreatorCalls(Module conduitManager)
{
    // calls{} starts every pointer as null before the binding.
    CreatorCalls calls{};
    calls.installCreator = bindProc<CmInstallCreatorFn>(conduitManager, "CmInstallCreator");
    calls.setModule = bindProc<CmSetCreatorTextFn>(conduitManager, "CmSetCreatorModule");
    calls.setDirectory = bindProc<CmSetCreatorTextFn>(conduitManager, "CmSetCreatorDirectory");
    calls.setFile = bindProc<CmSetCreatorTextFn>(conduitManager, "CmSetCreatorFile");
    calls.setRemote = bindProc<CmSetCreatorTextFn>(conduitManager, "CmSetCreatorRemote");
    calls.setName = bindProc<CmSetCreatorTextFn>(conduitManager, "CmSetCreatorName");
    calls.setPriority = bindProc<CmSetCreatorValueFn>(conduitManager, "CmSetCreatorPriority");
    calls.setInfo = bindProc<CmSetCreatorTextFn>(conduitManager, "CmSetCreatorInfo");
    calls.setIntegrate = bindProc<CmSetCreatorValueFn>(conduitManager, "CmSetCreatorIntegrate");
    return calls;
}

// Turns this library's named codes and the Conduit Manager's negative codes into text ending in a
// newline; any other code gets the generic text.
const char* messageFor(std::int32_t code)
{
    switch (code) {
    case hotSyncNotInstalled:
        return "A Palm HotSync installation was not detected. Please go to the Palm website to download and "
               "install the Palm Desktop software before retrying this installation.\n";
    case syncInProgress: return "Error: HotSync in progress!\n";
    case conduitNotFound: return "Error: conduit dll not found!\n";
    case hsApiNotFound: return "Error: HSAPI.dll not found!\n";
    case invalidCondMgr: return "Error: invalid CondMgr.dll!\n";
    case condMgrNotIncluded: return "Error: CondMgr.dll not included with installer!\n";
    case -1000: return "Error: Unknown Conduit Manager error!\n";
    case -1001: return "Error: Conduit Manager, index out of range!\n";
    case -1002: return "Error: Conduit Manager, unable to delete conduit!\n";
    case -1004: return "Error: Conduit Manager, out of memory!\n";
    case -1005: return "Error: Conduit Manager, creator id already in use!\n";
    case -1006: return "Error: Conduit Manager, unable to access registry!\n";
    case -1007: return "Error: Conduit Manager, unable to create conduit!\n";
    case -1008: return "Error: Conduit Manager, unable to set conduit value!\n";
    case -1009: return "Error: Conduit Manager, invalid handle passed!\n";
    case -1010: return "Error: Conduit Manager, buffer too small!\n";
    case -1011: return "Error: Conduit Manager, value not found!\n";
    case -1012: return "Error: Conduit Manager, invalid creator id!\n";
    case -1013: return "Error: Conduit Manager, invalid pointer passed!\n";
    case -1014: return "Error: Conduit Manager, unable to install conduit!\n";
    case -1015: return "Error: Conduit Manager, invalid conduit type!\n";
    case -1016: return "Error: Conduit Manager, invalid COM port type!\n";
    case -1017: return "Error: Conduit Manager, function no longer supported!\n";
    default: return "Unknown error occurred!\n";
    }
}

} // namespace

// Each step can end the call early with its code. The order is: load the Conduit Manager, find
// HotSync, load its API, check its version, stop an idle HotSync, find the conduit file, then
// register.
extern "C" int32_t TSY_CALL InstallConduit(const char* sourceFolder, const char* creatorId, const char* installFolder,
    const char* conduitFile, const char* directory, const char* file, const char* remote, const char* module,
    int32_t priority, const char* info)
{
    Module conduitManager = nullptr;
    if (const int32_t result = loadConduitManager(sourceFolder, &conduitManager))
        return result;

    PathBuffer hotSyncFolder;
    PathBuffer hotSyncExecutable;
    int32_t length = 0;
    if (const int32_t result = getHotSyncPaths(conduitManager, hotSyncFolder, &length, hotSyncExecutable, pathSize))
        return result;
    // A zero length means getHotSyncPaths found no HotSync folder.
    if (length == 0)
        return hotSyncNotInstalled;

    Module hotSyncApi = nullptr;
    if (const int32_t result = loadHotSyncApi(hotSyncFolder, sourceFolder, &hotSyncApi))
        return result;
    // The user has just been warned; an unsupported HotSync is left as it is.
    if (!checkHotSyncVersion(hotSyncExecutable))
        return success;

    // A sync in progress stops the install before anything changes; a HotSync that is running but
    // idle is stopped.
    if (isHotSyncRunning(hotSyncApi)) {
        if (isSyncInProgress(hotSyncApi))
            return syncInProgress;
        stopHotSync(hotSyncApi);
    }

    PathBuffer conduitPath;
    // installFolder is joined to "bin" with no separator, so it must end in a backslash:
    // "C:\Tessaly\" and "x.dll" give "C:\Tessaly\bin\x.dll".
    if (!joinInto(conduitPath, {installFolder, "bin", "\\", conduitFile}))
        return pathTooLong;
    if (!platform().fileExists(conduitPath))
        return conduitNotFound;

    const CreatorCalls calls = bindCreatorCalls(conduitManager);
    if (!calls.complete())
        return invalidCondMgr;

    // Each setter runs only while every call before it returned 0, so the first nonzero result is
    // returned. Settings already made stay in place. The name receives the conduit's full path.
    int32_t result = calls.installCreator(creatorId, 1);
    if (result == 0)
        result = calls.setName(creatorId, conduitPath);
    if (result == 0)
        result = calls.setDirectory(creatorId, directory);
    if (result == 0)
        result = calls.setFile(creatorId, file);
    if (result == 0)
        result = calls.setRemote(creatorId, remote);
    if (result == 0)
        result = calls.setModule(creatorId, module);
    if (result == 0)
        result = calls.setPriority(creatorId, priority);
    if (result == 0)
        result = calls.setInfo(creatorId, info);
    if (result == 0)
        result = calls.setIntegrate(creatorId, 0);
    return result;
}

// Unlike InstallConduit, this does not require a HotSync folder or check the HotSync version
// before removing.
extern "C" int32_t TSY_CALL UninstallConduit(const char* sourceFolder, const char* creatorId)
{
    Module conduitManager = nullptr;
    if (const int32_t result = loadConduitManager(sourceFolder, &conduitManager))
        return result;
    auto removeConduit = bindProc<CmRemoveConduitByCreatorIDFn>(conduitManager, "CmRemoveConduitByCreatorID");
    if (!removeConduit)
        return invalidCondMgr;

    PathBuffer hotSyncFolder;
    int32_t length = 0;
    if (const int32_t result = getHotSyncPaths(conduitManager, hotSyncFolder, &length))
        return result;
    Module hotSyncApi = nullptr;
    if (const int32_t result = loadHotSyncApi(hotSyncFolder, sourceFolder, &hotSyncApi))
        return result;

    if (isHotSyncRunning(hotSyncApi)) {
        if (isSyncInProgress(hotSyncApi))
            return syncInProgress;
        // The user sees the notice for 3000 ms before HotSync is stopped.
        showTimedMessage("HotSync Manager will be shut down.", 3000);
        stopHotSync(hotSyncApi);
    }

    const int32_t result = removeConduit(creatorId);
    // Any non-negative result from the removal counts as success.
    return result < 0 ? result : success;
}

// success and noConduitRegistered show nothing and give 0. hotSyncNotInstalled is shown as a plain
// message, and every other code as a warning, with that dialog's result returned.
extern "C" int32_t TSY_CALL DecodePCIErrorCode(int32_t code)
{
    if (code == success || code == noConduitRegistered)
        return 0;
    if (code == hotSyncNotInstalled)
        return showInstallerMessage(messageFor(code), 0);
    return showInstallerWarning(messageFor(code));
}
