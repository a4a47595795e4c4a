#pragma once
#include <cstdint>

namespace tsy {

constexpr int32_t kSuccess = 0;
constexpr int32_t kHotSyncNotInstalled = 0x10000001;
// A path or command line that does not fit its fixed buffer. Refused rather than cut short,
// so a truncated path is never used as if it were whole.
constexpr int32_t kPathTooLong = -1206;
constexpr int32_t kSyncInProgress = -1205;
constexpr int32_t kConduitNotFound = -1204;
constexpr int32_t kHsApiNotFound = -1203;
constexpr int32_t kInvalidCondMgr = -1202;
constexpr int32_t kCondMgrNotIncluded = -1201;
constexpr int32_t kNoConduitRegistered = -1003;

}  // namespace tsy
