#pragma once
// Simple recurrence rules (FREQ, INTERVAL, UNTIL, COUNT, BYDAY) and their expansion into
// occurrence dates. Every expansion is bounded by an iteration limit and by the window's end, and
// a step that would leave the supported calendar ends it, so no rule can loop for long.

#include "gateway/civil_date.h"
#include "gateway/ics_date.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace hubora {

enum class Frequency { Daily, Weekly, Monthly, Yearly };

struct RecurrenceRule {
    std::optional<Frequency> frequency; // none: the event has no occurrences at all
    std::int64_t interval = 1;
    std::optional<DayNumber> until; // the until date itself still counts
    std::optional<std::uint64_t> count;
    std::vector<int> byDay; // Monday = 0, in the order written, repeats kept
};

struct DayWindow {
    DayNumber first = 0;
    DayNumber last = 0; // both ends included
    bool contains(DayNumber day) const { return day >= first && day <= last; }
};

inline constexpr int kDailyLimit = 1500; // candidates
inline constexpr int kWeeklyLimit = 200; // weeks
inline constexpr int kMonthlyLimit = 60; // months, skipped ones included
inline constexpr int kYearlyLimit = 10;  // years, skipped ones included

RecurrenceRule parseRule(std::string_view text, const UtcToLocal& toLocal);

// Calls `emit` for each occurrence inside the window, in the order the rule produces them, until
// it answers false: the calendar is full (a weekday list with repeats could otherwise yield
// occurrences in proportion to its length).
void expandRule(const RecurrenceRule& rule, DayNumber start, const DayWindow& window,
                const std::function<bool(DayNumber)>& emit);

} // namespace hubora
