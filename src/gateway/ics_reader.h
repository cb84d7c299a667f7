#pragma once
// A small iCalendar reader: each VEVENT's start, title and simple recurrence rule, expanded into
// the occurrences that fall in a window around today, sorted for the calendar widget.

#include "gateway/civil_date.h"
#include "gateway/ics_date.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hubora {

struct CalEvent {
    std::string title;
    DayNumber day = 0;
    std::optional<TimeOfDay> time; // none for an all-day event
};

struct CalendarContext {
    CivilDate today;    // local date, taken once per request
    UtcToLocal toLocal; // for values written in UTC
};

inline constexpr std::int64_t kWindowDaysBefore = 45;
inline constexpr std::int64_t kWindowDaysAfter = 400;
inline constexpr std::size_t kEventStop = 300;

// Joins folded lines: CR LF space, then CR LF tab, then LF space are removed.
std::string unfoldLines(std::string_view text);

// The sorted occurrences of every event in the (already unfolded) text.
std::vector<CalEvent> readEvents(std::string_view text, const CalendarContext& context);

// {"events":[{"date":...,"time":...,"title":...},...]}
std::string calendarAnswer(const std::vector<CalEvent>& events);

} // namespace hubora
