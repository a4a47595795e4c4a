/*
 * Declares the C interface that an installer calls: registering and removing the conduit, turning
 * a result code into a message, controlling HotSync, and two installer actions. extern "C" keeps
 * the names free of C++ decoration. On Windows every function uses __stdcall; elsewhere only the
 * symbol visibility is set. Results come back as int32 codes, a byte, or uint32 for the actions.
 */
#pragma once
// The exports of TsyCondInst as the product's installer sees them: plain functions with the
// Windows API calling convention, single-byte strings, results as codes.
#include <stdint.h>

#if defined(_WIN32)
#define TSY_CALL __stdcall
#define TSY_EXPORT
#else
#define TSY_CALL
#define TSY_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Returns 0 on success, or the first nonzero code from loading, checking or registering.
TSY_EXPORT int32_t TSY_CALL InstallConduit(const char* sourceFolder, const char* creatorId, const char* installFolder,
    const char* conduitFile, const char* directory, const char* file, const char* remote, const char* module,
    int32_t priority, const char* info);
TSY_EXPORT int32_t TSY_CALL UninstallConduit(const char* sourceFolder, const char* creatorId);
TSY_EXPORT int32_t TSY_CALL DecodePCIErrorCode(int32_t code);

TSY_EXPORT int32_t TSY_CALL InstallerInstallPalmApp(const char* sourceFolder, const char* appFolder);
TSY_EXPORT int32_t TSY_CALL InstallerStartHotSync(const char* sourceFolder, const char* ignored);
TSY_EXPORT int32_t TSY_CALL InstallerCheckHSInstall(const char* sourceFolder, const char* ignored);
TSY_EXPORT int32_t TSY_CALL InstallerIsHotSyncRunning(const char* sourceFolder, const char* ignored);

TSY_EXPORT unsigned char TSY_CALL InstallShieldInstallConduit(
    void* window, const char* sourceDir, const char* sourceFolder, const char* installFolder, const char* unused);
TSY_EXPORT unsigned char TSY_CALL InstallShieldUninstallConduit(
    void* window, const char* sourceDir, const char* sourceFolder, const char* installFolder, const char* unused);
TSY_EXPORT uint32_t TSY_CALL InstallConduitAction(uint32_t installerHandle);
TSY_EXPORT uint32_t TSY_CALL UninstallConduitAction(uint32_t installerHandle);

#ifdef __cplusplus
}
#endif
