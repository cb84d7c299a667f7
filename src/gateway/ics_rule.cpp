#include "gateway/ics_rule.h"

#include "core/text.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <utility>

namespace hubora {
namespace {

constexpr std::pair<std::string_view, Frequency> kFrequencies[] = {
    {"DAILY", Frequency::Daily},
    {"WEEKLY", Frequency::Weekly},
    {"MONTHLY", Frequency::Monthly},
    {"YEARLY", Frequency::Yearly},
};

constexpr std::array<std::string_view, 7> kWeekdays = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

// The value of the first part named exactly `name`.
std::optional<std::string_view> partValue(std::string_view rule, std::string_view name) {
    for (std::size_t start = 0; start <= rule.size();) {
        const std::size_t end = std::min(rule.find(';', start), rule.size());
        const std::string_view part = rule.substr(start, end - start);
        const std::size_t eq = part.find('=');
        if (part.substr(0, eq) == name)
            return eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1);
        start = end + 1;
    }
    return std::nullopt;
}

// A signed decimal; digits beyond the range saturate, since a huge interval still means "no
// further occurrence" rather than "every day".
std::optional<std::int64_t> parseSigned(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const int digit = c - '0';
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    return negative ? -value : value;
}

std::vector<int> parseByDay(std::string_view text) {
    std::vector<int> days;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string_view item = trim(text.substr(start, end - start));
        for (std::size_t d = 0; d < kWeekdays.size(); ++d)
            if (item == kWeekdays[d])
                days.push_back(static_cast<int>(d));
        start = end + 1;
    }
    return days;
}

// The per-candidate test every expansion shares. Returns false when the expansion must stop.
class OccurrenceTest {
public:
    OccurrenceTest(const RecurrenceRule& rule, const DayWindow& window,
                   const std::function<bool(DayNumber)>& emit)
        : rule_(rule), window_(window), emit_(emit) {}

    bool operator()(DayNumber day) {
        if (rule_.until && day > *rule_.until)
            return false;
        // Candidates before the window use up the count too.
        if (rule_.count && ++counted_ > *rule_.count)
            return false;
        if (window_.contains(day) && !emit_(day))
            return false;
        return day <= window_.last;
    }

    // Counts `candidates` that all fall before the window at once, as testing them one by one
    // would: none is shown, each uses up the count. False when they use it up.
    bool skipBeforeWindow(std::uint64_t candidates) {
        counted_ += candidates;
        return !(rule_.count && counted_ > *rule_.count);
    }

private:
    const RecurrenceRule& rule_;
    const DayWindow& window_;
    const std::function<bool(DayNumber)>& emit_;
    std::uint64_t counted_ = 0;
};

// How many steps of `stride` days from `from` stay before `first` (at most `limit`): the steps a
// rule that began long ago skips at once, so an old series costs no more than a new one.
std::int64_t stepsBefore(DayNumber from, DayNumber first, std::int64_t stride, std::int64_t limit) {
    if (from >= first)
        return 0;
    const std::int64_t gap = first - from;
    return std::min(limit, gap / stride + (gap % stride != 0));
}

void expandDaily(DayNumber start, std::int64_t interval, const DayWindow& window,
                 OccurrenceTest& test) {
    const std::int64_t skipped = stepsBefore(start, window.first, interval, kDailyLimit);
    if (!test.skipBeforeWindow(static_cast<std::uint64_t>(skipped)))
        return;
    for (int i = static_cast<int>(skipped); i < kDailyLimit; ++i) {
        const auto day = stepDays(start, i, interval);
        if (!day || !test(*day))
            return;
    }
}

void expandWeekly(const RecurrenceRule& rule, DayNumber start, const DayWindow& window,
                  OccurrenceTest& test) {
    const std::vector<int> ownDay = {weekdayOf(start)};
    const std::vector<int>& weekdays = rule.byDay.empty() ? ownDay : rule.byDay;
    auto monday = stepDays(start, -1, weekdayOf(start));
    if (!monday)
        return;
    // Whole weeks before the window are counted, not walked: in the first week only the days
    // from the start on are candidates, in later ones every listed day.
    std::int64_t stride = 0;
    const std::int64_t skipped = __builtin_mul_overflow(std::int64_t{7}, rule.interval, &stride)
                                     ? (*monday + 6 < window.first ? 1 : 0)
                                     : stepsBefore(*monday + 6, window.first, stride, kWeeklyLimit);
    if (skipped > 0) {
        std::uint64_t candidates = 0;
        for (const int weekday : weekdays)
            candidates += *monday + weekday >= start ? 1 : 0;
        candidates += static_cast<std::uint64_t>(skipped - 1) * weekdays.size();
        if (!test.skipBeforeWindow(candidates))
            return;
        monday = stepDays(*monday, 7 * skipped, rule.interval);
    }
    for (int week = static_cast<int>(skipped); week < kWeeklyLimit && monday; ++week) {
        for (const int weekday : weekdays) {
            const auto day = stepDays(*monday, 1, weekday);
            if (!day)
                return;
            if (*day >= start && !test(*day))
                return;
        }
        if (*monday > window.last)
            return;
        monday = stepDays(*monday, 7, rule.interval);
    }
}

void expandMonthly(const CivilDate& start, std::int64_t interval, OccurrenceTest& test) {
    const std::int64_t firstMonth = start.year * 12 + (start.month - 1);
    for (int i = 0; i < kMonthlyLimit; ++i) {
        std::int64_t offset = 0, month = 0;
        if (__builtin_mul_overflow(std::int64_t{i}, interval, &offset) ||
            __builtin_add_overflow(firstMonth, offset, &month) || month / 12 > kMaxYear)
            return;
        const CivilDate date{month / 12, static_cast<int>(month % 12) + 1, start.day};
        // A month without that day is neither tested nor counted.
        if (isValidDate(date) && !test(dayNumberOf(date)))
            return;
    }
}

void expandYearly(const CivilDate& start, std::int64_t interval, OccurrenceTest& test) {
    for (int i = 0; i < kYearlyLimit; ++i) {
        std::int64_t offset = 0, year = 0;
        if (__builtin_mul_overflow(std::int64_t{i}, interval, &offset) ||
            __builtin_add_overflow(start.year, offset, &year) || year > kMaxYear)
            return;
        const CivilDate date{year, start.month, start.day};
        // 29 February in a common year is neither tested nor counted.
        if (isValidDate(date) && !test(dayNumberOf(date)))
            return;
    }
}

} // namespace

RecurrenceRule parseRule(std::string_view text, const UtcToLocal& toLocal) {
    RecurrenceRule rule;
    if (const auto freq = partValue(text, "FREQ"))
        for (const auto& [name, frequency] : kFrequencies)
            if (*freq == name)
                rule.frequency = frequency;
    if (const auto interval = partValue(text, "INTERVAL"))
        if (const auto value = parseSigned(*interval); value && *value > 1)
            rule.interval = *value;
    if (const auto until = partValue(text, "UNTIL"))
        if (const auto value = parseDateValue(*until, toLocal))
            rule.until = value->day;
    if (const auto count = partValue(text, "COUNT"))
        rule.count = parseUnsigned(*count);
    if (const auto byDay = partValue(text, "BYDAY"))
        rule.byDay = parseByDay(*byDay);
    return rule;
}

void expandRule(const RecurrenceRule& rule, DayNumber start, const DayWindow& window,
                const std::function<bool(DayNumber)>& emit) {
    if (!rule.frequency)
        return;
    OccurrenceTest test(rule, window, emit);
    switch (*rule.frequency) {
    case Frequency::Daily:
        expandDaily(start, rule.interval, window, test);
        break;
    case Frequency::Weekly:
        expandWeekly(rule, start, window, test);
        break;
    case Frequency::Monthly:
        expandMonthly(dateOf(start), rule.interval, test);
        break;
    case Frequency::Yearly:
        expandYearly(dateOf(start), rule.interval, test);
        break;
    }
}

} // namespace hubora
