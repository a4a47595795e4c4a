/*
 * Turns a time_t into a Palm timestamp, meaning seconds since 1904-01-01 counted in local
 * wall-clock time rather than UTC. The local date goes through daysFromCivil to get days since
 * 1970; the time of day is added, and then the 1904 to 1970 offset.
 */
#include "palmrc/palm_time.h"

namespace palmrc {

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    // The year is counted from March, so the leap day falls at its end; January and February
    // belong to the year before.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // This is the day of the year counted from March 1. March 1 gives (153 * 0 + 2) / 5 + 1 - 1 =
    // 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Subtracting 719468 moves the origin from 0000-03-01 to 1970-01-01.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

constexpr long long palmEpochOffset = 2082844800; // 1904-01-01 to 1970-01-01

} // namespace

std::uint32_t palmLocalTimestamp(std::time_t when)
{
    std::tm local{};
    if (const std::tm* p = std::localtime(&when))
        local = *p;
    const long long days = daysFromCivil(
        local.tm_year + 1900LL, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday));
    // Midnight on 1970-01-01 local time gives 0 seconds here, so the result is 2082844800.
    const long long seconds = days * 86400 + local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec;
    return static_cast<std::uint32_t>(seconds + palmEpochOffset);
}

} // namespace palmrc
