#pragma once
#include <cstdint>

namespace tsy {

constexpr int32_t success = 0;
constexpr int32_t hotSyncNotInstalled = 0x10000001;
// A path or command line that does not fit its fixed buffer. Refused rather than cut short,
// so a truncated path is never used as if it were whole.
constexpr int32_t pathTooLong = -1206;
constexpr int32_t syncInProgress = -1205;
constexpr int32_t conduitNotFound = -1204;
constexpr int32_t hsApiNotFound = -1203;
constexpr int32_t invalidCondMgr = -1202;
constexpr int32_t condMgrNotIncluded = -1201;
constexpr int32_t noConduitRegistered = -1003;

} // namespace tsy
