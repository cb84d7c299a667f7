#pragma once
// A small iCalendar reader: each VEVENT's start, title and simple recurrence rule, expanded into
// the occurrences that fall in a window around today, sorted for the calendar widget.

#include "gateway/civil_date.h"
#include "gateway/ics_date.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hubora {

struct CalEvent {
    // Shared by every occurrence of one event, so a long title is held once however often it
    // recurs.
    std::shared_ptr<const std::string> title;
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
// How many occurrences one calendar yields at most, all its events together: a rule is stopped
// where the calendar fills, so no event, however it recurs, can make more.
inline constexpr std::size_t kOccurrenceLimit = 1500;

// Joins folded lines: CR LF space, then CR LF tab, then LF space are removed.
std::string unfoldLines(std::string_view text);

// The sorted occurrences of every event in the (already unfolded) text, at most
// kOccurrenceLimit; titles without their control characters.
std::vector<CalEvent> readEvents(std::string_view text, const CalendarContext& context);

// {"events":[{"date":...,"time":...,"title":...},...]} with the first events that fit in an answer.
std::string calendarAnswer(const std::vector<CalEvent>& events);

} // namespace hubora
