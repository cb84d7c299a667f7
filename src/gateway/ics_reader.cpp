#include "gateway/ics_reader.h"

#include "core/json_writer.h"
#include "core/outside_text.h"
#include "core/text.h"
#include "gateway/answer_limit.h"
#include "gateway/ics_rule.h"
#include "gateway/replace_all.h"

#include <algorithm>

namespace hubora {
namespace {

constexpr std::string_view kBeginEvent = "BEGIN:VEVENT";
constexpr std::string_view kEndEvent = "END:VEVENT";

struct EventBlock {
    std::optional<EventStart> start;
    std::string title;
    std::string rule;
};

std::string_view afterColon(std::string_view line, bool& found) {
    const std::size_t colon = line.find(':');
    found = colon != std::string_view::npos;
    return found ? line.substr(colon + 1) : std::string_view();
}

void readLine(std::string_view line, EventBlock& block, const UtcToLocal& toLocal) {
    bool hasValue = false;
    if (line.starts_with("DTSTART")) {
        const std::string_view value = afterColon(line, hasValue);
        if (hasValue)
            block.start = parseDateValue(value, toLocal);
    } else if (line.starts_with("SUMMARY")) {
        const std::string_view value = afterColon(line, hasValue);
        if (hasValue) {
            std::string title = replaceAll(replaceAll(value, "\\,", ","), "\\;", ";");
            dropControls(title);
            block.title = trim(title);
        }
    } else if (line.starts_with("RRULE:")) {
        block.rule = line.substr(6);
    }
}

EventBlock readBlock(std::string_view block, const UtcToLocal& toLocal) {
    EventBlock event;
    for (std::size_t start = 0; start < block.size();) {
        const std::size_t end = std::min(block.find('\n', start), block.size());
        std::string_view line = block.substr(start, end - start);
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        readLine(line, event, toLocal);
        start = end + 1;
    }
    return event;
}

// Adds the block's occurrences while the calendar has room for them.
void collect(const EventBlock& block, const DayWindow& window, const UtcToLocal& toLocal,
             std::vector<CalEvent>& out) {
    if (!block.start || block.title.empty())
        return;
    const auto title = std::make_shared<const std::string>(block.title);
    const auto emit = [&](DayNumber day) {
        out.push_back({title, day, block.start->time});
        return out.size() < kOccurrenceLimit;
    };
    if (block.rule.empty()) {
        if (window.contains(block.start->day))
            emit(block.start->day);
        return;
    }
    expandRule(parseRule(block.rule, toLocal), block.start->day, window, emit);
}

// By date; on one date all-day events first, then timed ones by time; ties keep their order.
bool comesBefore(const CalEvent& a, const CalEvent& b) {
    if (a.day != b.day)
        return a.day < b.day;
    if (a.time.has_value() != b.time.has_value())
        return !a.time.has_value();
    return a.time && *a.time < *b.time;
}

void appendTwoDigits(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

// "HH:MM"; nothing for an all-day event.
std::optional<std::string> clockText(const std::optional<TimeOfDay>& time) {
    if (!time)
        return std::nullopt;
    std::string text;
    appendTwoDigits(text, time->hour);
    text += ':';
    appendTwoDigits(text, time->minute);
    return text;
}

} // namespace

std::string unfoldLines(std::string_view text) {
    return replaceAll(replaceAll(replaceAll(text, "\r\n ", ""), "\r\n\t", ""), "\n ", "");
}

std::vector<CalEvent> readEvents(std::string_view text, const CalendarContext& context) {
    const DayNumber today = dayNumberOf(context.today);
    const DayWindow window{today - kWindowDaysBefore, today + kWindowDaysAfter};
    std::vector<CalEvent> events;
    std::size_t at = text.find(kBeginEvent);
    while (at != std::string_view::npos && events.size() <= kEventStop &&
           events.size() < kOccurrenceLimit) {
        const std::size_t start = at + kBeginEvent.size();
        at = text.find(kBeginEvent, start);
        std::string_view block =
            text.substr(start, (at == std::string_view::npos ? text.size() : at) - start);
        block = block.substr(0, block.find(kEndEvent));
        collect(readBlock(block, context.toLocal), window, context.toLocal, events);
    }
    std::stable_sort(events.begin(), events.end(), comesBefore);
    return events;
}

std::string calendarAnswer(const std::vector<CalEvent>& events) {
    std::string out;
    JsonObject answer(out);
    {
        JsonArray list = answer.array("events");
        writeWholeItems(out, list, events, kListThenObjectEnd,
                        [](JsonArray& into, const CalEvent& event) {
                            into.object()
                                .member("date", formatDate(dateOf(event.day)))
                                .member("time", clockText(event.time))
                                .member("title", *event.title);
                        });
    }
    answer.close();
    return out;
}

} // namespace hubora
