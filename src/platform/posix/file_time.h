#pragma once
// File times as the listings and the clean-up compare them: milliseconds since 1970 UTC.

#include <cstdint>
#include <ctime>

namespace hubora {

// 0 for a time before 1970.
inline std::uint64_t millisSinceEpoch(const struct timespec& t) {
    if (t.tv_sec < 0)
        return 0;
    return static_cast<std::uint64_t>(t.tv_sec) * 1000 +
           static_cast<std::uint64_t>(t.tv_nsec) / 1000000;
}

} // namespace hubora
