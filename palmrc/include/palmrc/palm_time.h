#pragma once

#include <cstdint>
#include <ctime>

namespace palmrc {

// Seconds since 1904-01-01 of the local wall-clock time at `when`, counted as if it were UTC,
// which is how the handheld tools stamp a database.
std::uint32_t palmLocalTimestamp(std::time_t when);

} // namespace palmrc
