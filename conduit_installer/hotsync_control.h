#pragma once
// HotSync Manager control through Palm's HotSync API ("HsApi.dll"), bound at run time.
#include "conduit_manager.h"
#include "platform.h"

#include <cstdint>

namespace tsy {

using HsCheckApiStatusFn = std::int32_t(TSY_PALM_API*)();
using HsGetSyncStatusFn = std::int32_t(TSY_PALM_API*)(std::uint32_t* status);
using HsSetAppStatusFn = std::int32_t(TSY_PALM_API*)(std::int32_t state, std::uint32_t flags);

constexpr int hotSyncPolls = 60;
constexpr unsigned hotSyncPollIntervalMs = 500;

// Loads "HsApi.dll" from the HotSync folder, else from the source folder. Returns a result code.
std::int32_t loadHotSyncApi(const char* hotSyncFolder, const char* sourceFolder, Module* hotSyncApi);

bool isHotSyncRunning(Module hotSyncApi);
// A state that cannot be determined counts as a synchronisation under way.
bool isSyncInProgress(Module hotSyncApi);
void stopHotSync(Module hotSyncApi);
void startHotSync(Module hotSyncApi);

// True when the executable's file version is at least 3.0.2.0; otherwise warns the user.
bool checkHotSyncVersion(const char* hotSyncExecutable);

void showTimedMessage(const char* text, unsigned durationMs);

} // namespace tsy
