#pragma once
// The iCalendar date values the calendar reader understands: a date (YYYYMMDD) or a date and
// time (YYYYMMDDTHHMMSS, with "Z" for UTC). UTC values become local time through the given
// conversion, so tests can fix the time zone.

#include "gateway/civil_date.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace hubora {

struct LocalDateTime {
    std::int64_t year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;   // 0-23
    int minute = 0; // 0-59
};

// Local wall-clock reading of a UTC instant in seconds; nothing when it cannot be had.
using UtcToLocal = std::function<std::optional<LocalDateTime>(std::int64_t)>;

// A zone a fixed number of seconds ahead of UTC.
UtcToLocal fixedOffsetZone(std::int64_t offsetSeconds);

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    auto operator<=>(const TimeOfDay&) const = default;
};

struct EventStart {
    DayNumber day = 0;
    std::optional<TimeOfDay> time; // none for an all-day event
};

// The value trimmed, then read as a date or a date and time; seconds are read but dropped.
std::optional<EventStart> parseDateValue(std::string_view value, const UtcToLocal& toLocal);

} // namespace hubora
