#pragma once
// File times as the listings and the clean-up compare them: milliseconds since 1970 UTC.

#include <windows.h>

#include <cstdint>

namespace hubora {

// 100-nanosecond intervals between 1601-01-01 and 1970-01-01.
inline constexpr std::uint64_t kUnixEpochInFileTime = 116444736000000000ULL;

// 0 for a time before 1970.
inline std::uint64_t millisSinceEpoch(const FILETIME& t) {
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    return ticks < kUnixEpochInFileTime ? 0 : (ticks - kUnixEpochInFileTime) / 10000;
}

} // namespace hubora
