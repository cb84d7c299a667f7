#include "gateway/civil_date.h"

namespace hubora {
namespace {

constexpr DayNumber kFirstDay = -719528; // 0000-01-01
constexpr DayNumber kLastDay = 2932896;  // 9999-12-31

// Floor division for negative day numbers.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

void appendDigits(std::string& out, std::int64_t value, int width) {
    std::string digits(static_cast<std::size_t>(width), '0');
    for (int i = width - 1; i >= 0 && value > 0; --i, value /= 10)
        digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    out += digits;
}

bool isLeapYear(std::int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(std::int64_t year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

} // namespace

bool isValidDate(const CivilDate& d) {
    return d.year >= kMinYear && d.year <= kMaxYear && d.month >= 1 && d.month <= 12 &&
           d.day >= 1 && d.day <= daysInMonth(d.year, d.month);
}

// The well-known era-based conversion: 400-year eras starting on 1 March.
DayNumber dayNumberOf(const CivilDate& d) {
    const std::int64_t y = d.year - (d.month <= 2);
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (d.month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + d.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate dateOf(DayNumber day) {
    const std::int64_t z = day + 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return CivilDate{yoe + era * 400 + (m <= 2), m, d};
}

std::optional<DayNumber> stepDays(DayNumber day, std::int64_t count, std::int64_t step) {
    std::int64_t offset = 0;
    DayNumber result = 0;
    if (__builtin_mul_overflow(count, step, &offset) ||
        __builtin_add_overflow(day, offset, &result) || result < kFirstDay || result > kLastDay)
        return std::nullopt;
    return result;
}

int weekdayOf(DayNumber day) {
    // 1970-01-01 was a Thursday (3 counting from Monday).
    return static_cast<int>(((day + 3) % 7 + 7) % 7);
}

std::string formatDate(const CivilDate& d) {
    std::string out;
    out.reserve(10);
    appendDigits(out, d.year, 4);
    out += '-';
    appendDigits(out, d.month, 2);
    out += '-';
    appendDigits(out, d.day, 2);
    return out;
}

} // namespace hubora
