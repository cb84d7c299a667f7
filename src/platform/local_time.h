#pragma once
// The computer's local time zone. Windows and POSIX reach their zone rules differently, so this
// port is the one place that asks; everything else works on the plain fields below.

#include <cstdint>
#include <optional>

namespace hubora {

struct LocalDateTime {
    std::int64_t year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;   // 0-23
    int minute = 0; // 0-59
};

// The local wall-clock reading of a UTC instant (seconds since 1970-01-01T00:00:00Z), with the
// zone's rules for that instant; nothing when the system cannot represent it.
std::optional<LocalDateTime> localFromUtc(std::int64_t unixSeconds);

// The local date and time now.
LocalDateTime localNow();

} // namespace hubora
