#include "platform/local_time.h"

#include <windows.h>

namespace hubora {
namespace {

// FILETIME counts 100 ns steps from 1601-01-01.
constexpr std::int64_t kUnixEpochInFileTimeSeconds = 11644473600;
constexpr std::int64_t kTicksPerSecond = 10000000;

LocalDateTime fromSystemTime(const SYSTEMTIME &st) {
    return LocalDateTime{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute};
}

} // namespace

std::optional<LocalDateTime> localFromUtc(std::int64_t unixSeconds) {
    // FILETIME and SYSTEMTIME cover 1601 to 30827; earlier or later instants have no local form.
    constexpr std::int64_t kLimit = INT64_MAX / kTicksPerSecond - kUnixEpochInFileTimeSeconds;
    if (unixSeconds < -kUnixEpochInFileTimeSeconds || unixSeconds > kLimit)
        return std::nullopt;
    const auto ticks =
        static_cast<std::uint64_t>((unixSeconds + kUnixEpochInFileTimeSeconds) * kTicksPerSecond);
    FILETIME ft{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    DYNAMIC_TIME_ZONE_INFORMATION zone{};
    // The dynamic zone carries the year-by-year daylight-saving rules, so historic dates get
    // the offset that applied then.
    if (!FileTimeToSystemTime(&ft, &utc) ||
        GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID ||
        !SystemTimeToTzSpecificLocalTimeEx(&zone, &utc, &local))
        return std::nullopt;
    return fromSystemTime(local);
}

LocalDateTime localNow() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return fromSystemTime(st);
}

} // namespace hubora
