// The entry points for InstallShield scripts and Windows Installer custom actions.
#include "TsyCondInst.h"

#include "conduit_manager.h"
#include "installer_messages.h"
#include "path_buffer.h"
#include "platform.h"
#include "result_codes.h"

using namespace tsy;

namespace {

// Windows Installer functions, bound by export ordinal only.
using MsiGetPropertyFn
    = std::uint32_t(TSY_PALM_API*)(std::uint32_t installer, const char* name, char* value, std::uint32_t* size);
using MsiEvaluateConditionFn = std::int32_t(TSY_PALM_API*)(std::uint32_t installer, const char* condition);
constexpr unsigned msiGetPropertyOrdinal = 73;
constexpr unsigned msiEvaluateConditionOrdinal = 46;
constexpr std::int32_t conditionTrue = 1;

// readFolders fills these four buffers in order, and each holds up to pathSize - 1 characters plus
// the terminator.
struct InstallerFolders {
    PathBuffer sourceDir;
    PathBuffer tempFolder;
    PathBuffer installDir;
    PathBuffer databaseDir;
};

Module windowsInstaller()
{
    return platform().loadLibrary("msi.dll");
}

bool conditionHolds(std::uint32_t installer, const char* condition)
{
    // A missing evaluator counts as a false condition, so the custom actions below return 1 and do
    // nothing.
    auto evaluate = reinterpret_cast<MsiEvaluateConditionFn>(
        platform().procByOrdinal(windowsInstaller(), msiEvaluateConditionOrdinal));
    return evaluate && evaluate(installer, condition) == conditionTrue;
}

bool readProperty(std::uint32_t installer, const char* name, PathBuffer& value, const char* failureMessage)
{
    auto getProperty
        = reinterpret_cast<MsiGetPropertyFn>(platform().procByOrdinal(windowsInstaller(), msiGetPropertyOrdinal));
    // size passes the buffer capacity in. Any non-zero return, for example a value too long for
    // the buffer, empties value and shows the warning.
    std::uint32_t size = pathSize;
    value[0] = '\0';
    if (!getProperty || getProperty(installer, name, value, &size) != 0) {
        value[0] = '\0';
        showInstallerWarning(failureMessage);
        return false;
    }
    // A terminator is forced into the last byte whatever the call wrote.
    value[pathSize - 1] = '\0';
    return true;
}

bool readFolders(std::uint32_t installer, InstallerFolders* folders)
{
    // The && chain stops at the first property that cannot be read, so at most one warning is
    // shown and later buffers are left unset.
    return readProperty(installer, "SOURCEDIR", folders->sourceDir, "Error retrieving SRCDIR property")
        && readProperty(installer, "TempFolder", folders->tempFolder, "Error retrieving SUPPORTDIR property")
        && readProperty(installer, "INSTALLDIR", folders->installDir, "Error retrieving INSTALLDIR property")
        && readProperty(installer, "DATABASEDIR", folders->databaseDir, "Error retrieving DATABASEDIR property");
}

} // namespace

extern "C" unsigned char TSY_CALL InstallShieldInstallConduit(
    void*, const char*, const char* sourceFolder, const char* installFolder, const char*)
{
    // Any earlier registration under "Tvlc" is removed first. noConduitRegistered means there was
    // none, and it is turned into success so that a first install goes ahead.
    int32_t result = UninstallConduit(sourceFolder, "Tvlc");
    if (result == noConduitRegistered)
        result = success;
    if (result == success)
        result = InstallConduit(
            sourceFolder, "Tvlc", installFolder, "TsyConduit.dll", "", "", "", "Tessaly Data Conduit", 2, "");
    // Every result code, success included, goes to DecodePCIErrorCode before it is folded to 1 for
    // success and 0 for anything else.
    DecodePCIErrorCode(result);
    return result == success ? 1 : 0;
}

extern "C" unsigned char TSY_CALL InstallShieldUninstallConduit(
    void*, const char*, const char* sourceFolder, const char*, const char*)
{
    // The uninstall result is only handed to DecodePCIErrorCode, and the caller gets 1 whatever
    // happened.
    DecodePCIErrorCode(UninstallConduit(sourceFolder, "Tvlc"));
    return 1;
}

extern "C" uint32_t TSY_CALL InstallConduitAction(uint32_t installerHandle)
{
    // A zero handle only shows a warning, and the condition and property calls still run with it.
    if (installerHandle == 0)
        showInstallerWarning("NULL MSIHANDLE");
    // When the condition does not hold, the action returns 1 and installs nothing.
    if (!conditionHolds(installerHandle, "(&NewFeature1=3) OR (!NewFeature1=3)"))
        return 1;
    InstallerFolders folders;
    if (!readFolders(installerHandle, &folders))
        return 0;
    // SOURCEDIR goes into the unnamed second parameter, TempFolder becomes sourceFolder and
    // INSTALLDIR becomes installFolder.
    return InstallShieldInstallConduit(nullptr, folders.sourceDir, folders.tempFolder, folders.installDir, "") ? 1 : 0;
}

extern "C" uint32_t TSY_CALL UninstallConduitAction(uint32_t installerHandle)
{
    // When this condition does not hold, the action returns 1 and nothing is removed.
    if (!conditionHolds(installerHandle, "(&NewFeature1=2) AND (!NewFeature1=3)"))
        return 1;
    InstallerFolders folders;
    if (!readFolders(installerHandle, &folders))
        return 0;
    InstallShieldUninstallConduit(nullptr, folders.sourceDir, folders.tempFolder, folders.installDir, "");
    return 1;
}
