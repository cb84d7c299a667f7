// The calendar reader over arbitrary feeds, with a fixed day and zone so runs repeat.
#include "core/text.h"
#include "gateway/answer_limit.h"
#include "gateway/ics_reader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    static const hubora::CalendarContext context{{2024, 3, 15}, hubora::fixedOffsetZone(9 * 3600)};
    const auto events = hubora::readEvents(hubora::unfoldLines(raw), context);
    const std::string answer = hubora::calendarAnswer(events);
    if (events.size() > hubora::kOccurrenceLimit || answer.size() > hubora::kAnswerLimit)
        __builtin_trap();
    (void)answer;
    return 0;
}
