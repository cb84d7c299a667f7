#include "gateway/ics_date.h"

#include "core/text.h"

namespace hubora {
namespace {

constexpr std::size_t kDateLength = 8;
constexpr std::size_t kDateTimeLength = 15;
constexpr std::int64_t kSecondsPerDay = 86400;

// `width` ASCII digits at `at`, or nothing.
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t width) {
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<CivilDate> readDate(std::string_view text) {
    const auto year = digitsAt(text, 0, 4);
    const auto month = digitsAt(text, 4, 2);
    const auto day = digitsAt(text, 6, 2);
    if (!year || !month || !day)
        return std::nullopt;
    const CivilDate date{*year, *month, *day};
    return isValidDate(date) ? std::optional(date) : std::nullopt;
}

struct WallClock {
    int hour, minute, second;
};

std::optional<WallClock> readTime(std::string_view text) {
    if (text[8] != 'T')
        return std::nullopt;
    const auto hour = digitsAt(text, 9, 2);
    const auto minute = digitsAt(text, 11, 2);
    const auto second = digitsAt(text, 13, 2);
    // A leap second may be written as :60.
    if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 60)
        return std::nullopt;
    return WallClock{*hour, *minute, *second};
}

std::optional<EventStart> fromUtc(const CivilDate& date, const WallClock& clock,
                                  const UtcToLocal& toLocal) {
    const std::int64_t seconds =
        dayNumberOf(date) * kSecondsPerDay + clock.hour * 3600 + clock.minute * 60 + clock.second;
    const auto local = toLocal(seconds);
    if (!local)
        return std::nullopt;
    const CivilDate localDate{local->year, local->month, local->day};
    if (!isValidDate(localDate) || local->hour < 0 || local->hour > 23 || local->minute < 0 ||
        local->minute > 59)
        return std::nullopt;
    return EventStart{dayNumberOf(localDate), TimeOfDay{local->hour, local->minute}};
}

} // namespace

UtcToLocal fixedOffsetZone(std::int64_t offsetSeconds) {
    return [offsetSeconds](std::int64_t utc) -> std::optional<LocalDateTime> {
        const std::int64_t local = utc + offsetSeconds;
        const std::int64_t day = local / kSecondsPerDay - (local % kSecondsPerDay < 0);
        const std::int64_t second = local - day * kSecondsPerDay;
        const CivilDate date = dateOf(day);
        return LocalDateTime{date.year, date.month, date.day, static_cast<int>(second / 3600),
                             static_cast<int>(second % 3600 / 60)};
    };
}

std::optional<EventStart> parseDateValue(std::string_view value, const UtcToLocal& toLocal) {
    value = trim(value);
    if (value.size() == kDateLength) {
        const auto date = readDate(value);
        if (!date)
            return std::nullopt;
        return EventStart{dayNumberOf(*date), std::nullopt};
    }
    if (value.size() < kDateTimeLength)
        return std::nullopt;
    const auto date = readDate(value);
    const auto clock = readTime(value);
    if (!date || !clock)
        return std::nullopt;
    if (value.ends_with("Z"))
        return fromUtc(*date, *clock, toLocal);
    return EventStart{dayNumberOf(*date), TimeOfDay{clock->hour, clock->minute}};
}

} // namespace hubora
