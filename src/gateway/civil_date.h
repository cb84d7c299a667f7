#pragma once
// Proleptic Gregorian dates as day numbers, with every step checked against the range the
// calendar reader supports (years 0000 to 9999, the ones a YYYY-MM-DD text can show). A step that
// would leave the range yields nothing instead of a wrong date.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace hubora {

struct CivilDate {
    std::int64_t year = 1970;
    int month = 1; // 1-12
    int day = 1;   // 1-31
    auto operator<=>(const CivilDate&) const = default;
};

// Days since 1970-01-01.
using DayNumber = std::int64_t;

inline constexpr std::int64_t kMinYear = 0;
inline constexpr std::int64_t kMaxYear = 9999;

// A real date inside the supported years.
bool isValidDate(const CivilDate& date);

// Only for valid dates.
DayNumber dayNumberOf(const CivilDate& date);
CivilDate dateOf(DayNumber day);

// `day + count * step`, or nothing when that leaves the supported years or overflows.
std::optional<DayNumber> stepDays(DayNumber day, std::int64_t count, std::int64_t step);

// Monday = 0 ... Sunday = 6.
int weekdayOf(DayNumber day);

// "YYYY-MM-DD"; only for valid dates.
std::string formatDate(const CivilDate& date);

} // namespace hubora
