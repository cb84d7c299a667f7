#include "gateway/ics_reader.h"

#include "gateway/answer_limit.h"
#include "support/hostile_inputs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace hubora {
namespace {

constexpr std::int64_t kHour = 3600;

// Friday 15 March 2024; the window runs from 2024-01-30 to 2025-04-19.
CalendarContext seoul() {
    return {{2024, 3, 15}, fixedOffsetZone(9 * kHour)};
}

std::string calendar(const std::string& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + events + "END:VCALENDAR\r\n";
}

std::string event(std::string_view start, std::string_view summary, std::string_view rule = {}) {
    std::string e = "BEGIN:VEVENT\r\nDTSTART" + std::string(start) +
                    "\r\nSUMMARY:" + std::string(summary) + "\r\n";
    if (!rule.empty())
        e += "RRULE:" + std::string(rule) + "\r\n";
    return e + "END:VEVENT\r\n";
}

std::string answerFor(const std::string& text, const CalendarContext& context = seoul()) {
    return calendarAnswer(readEvents(unfoldLines(text), context));
}

TEST(IcsReaderTest, UnfoldingJoinsOnlyTheThreeFoldForms) {
    EXPECT_EQ(unfoldLines("SUMMARY:Long\r\n  title\r\n\tx\n y\n\tz"), "SUMMARY:Long titlexy\n\tz");
}

TEST(IcsReaderTest, AnswerBytesForStartForms) {
    const std::string text = calendar(
        event(";VALUE=DATE:20240131", "All day") +
        event(";TZID=America/New_York:20240131T093000", "Wall clock") +
        event(":20240131T003000Z", "From UTC") + event(":20240201T080000", "Lunch\\, team\\; all"));
    EXPECT_EQ(answerFor(text),
              R"({"events":[{"date":"2024-01-31","time":null,"title":"All day"},)"
              R"({"date":"2024-01-31","time":"09:30","title":"Wall clock"},)"
              R"({"date":"2024-01-31","time":"09:30","title":"From UTC"},)"
              R"({"date":"2024-02-01","time":"08:00","title":"Lunch, team; all"}]})");
    const CalendarContext newYork{{2024, 3, 15}, fixedOffsetZone(-5 * kHour)};
    EXPECT_EQ(answerFor(calendar(event(":20240131T003000Z", "From UTC")), newYork),
              R"({"events":[{"date":"2024-01-30","time":"19:30","title":"From UTC"}]})");
}

TEST(IcsReaderTest, LinesOfABlock) {
    const struct {
        std::string_view name, block;
        std::string_view want; // the answer's events array
    } cases[] = {
        {"folded summary", "DTSTART:20240320\r\nSUMMARY:Team\r\n  meeting\r\n",
         R"([{"date":"2024-03-20","time":null,"title":"Team meeting"}])"},
        {"LF-tab fold is not joined", "DTSTART:20240320\nSUMMARY:Team\n\tmeeting\n",
         R"([{"date":"2024-03-20","time":null,"title":"Team"}])"},
        {"later summary wins",
         "DTSTART:20240320\r\nSUMMARY:Event\r\nBEGIN:VALARM\r\nSUMMARY:Alarm\r\nEND:VALARM\r\n",
         R"([{"date":"2024-03-20","time":null,"title":"Alarm"}])"},
        {"later invalid start clears it", "DTSTART:20240320\r\nDTSTART:bad\r\nSUMMARY:x\r\n", "[]"},
        {"start without colon is ignored",
         "DTSTART:20240320\r\nDTSTART;VALUE=DATE\r\nSUMMARY:x\r\n",
         R"([{"date":"2024-03-20","time":null,"title":"x"}])"},
        {"blank title", "DTSTART:20240320\r\nSUMMARY:  \\, \r\n",
         R"([{"date":"2024-03-20","time":null,"title":","}])"},
        {"empty title", "DTSTART:20240320\r\nSUMMARY:   \r\n", "[]"},
        {"no start", "SUMMARY:x\r\n", "[]"},
        {"prefixes are case-sensitive", "dtstart:20240320\r\nSUMMARY:x\r\n", "[]"},
        {"RRULE needs its colon", "DTSTART:20240320\r\nSUMMARY:x\r\nRRULE;X=1:FREQ=HOURLY\r\n",
         R"([{"date":"2024-03-20","time":null,"title":"x"}])"},
        {"rule without FREQ lists nothing", "DTSTART:20240320\r\nSUMMARY:x\r\nRRULE:COUNT=2\r\n",
         "[]"},
        {"empty rule is no rule", "DTSTART:20240320\r\nSUMMARY:x\r\nRRULE:\r\n",
         R"([{"date":"2024-03-20","time":null,"title":"x"}])"},
        {"timed occurrences keep the time",
         "DTSTART:20240320T070500\r\nSUMMARY:x\r\nRRULE:FREQ=DAILY;COUNT=2\r\n",
         R"([{"date":"2024-03-20","time":"07:05","title":"x"},)"
         R"({"date":"2024-03-21","time":"07:05","title":"x"}])"},
    };
    for (const auto& c : cases) {
        const std::string text =
            calendar("BEGIN:VEVENT\r\n" + std::string(c.block) + "END:VEVENT\r\n");
        EXPECT_EQ(answerFor(text), R"({"events":)" + std::string(c.want) + "}") << c.name;
    }
}

TEST(IcsReaderTest, WindowEdges) {
    const std::string text =
        calendar(event(":20240129", "46 days ago") + event(":20240130", "45 days ago") +
                 event(":20250419", "400 days ahead") + event(":20250420", "401 days ahead"));
    EXPECT_EQ(answerFor(text),
              R"({"events":[{"date":"2024-01-30","time":null,"title":"45 days ago"},)"
              R"({"date":"2025-04-19","time":null,"title":"400 days ahead"}]})");
}

TEST(IcsReaderTest, SortedByDateThenAllDayThenTime) {
    const std::string text =
        calendar(event(":20240320T140000", "b 14:00") + event(":20240319", "a all day") +
                 event(":20240320T090500", "b 09:05") + event(";VALUE=DATE:20240320", "b all day") +
                 event(":20240320T090000", "b 09:00") + event(":20240320", "b all day 2") +
                 event(":20240320T090500", "b 09:05 second"));
    const auto events = readEvents(unfoldLines(text), seoul());
    std::vector<std::string> titles;
    for (const auto& e : events)
        titles.push_back(*e.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"a all day", "b all day", "b all day 2", "b 09:00",
                                                "b 09:05", "b 09:05 second", "b 14:00"}));
}

TEST(IcsReaderTest, CollectionStopsAfterTheBlockThatPassesThreeHundred) {
    std::string many;
    for (int i = 0; i < 400; ++i)
        many += event(":20240320", "single " + std::to_string(i));
    EXPECT_EQ(readEvents(unfoldLines(calendar(many)), seoul()).size(), 301u);
    // The block that passes the mark keeps all of its occurrences.
    std::string daily;
    for (int i = 0; i < 299; ++i)
        daily += event(":20240320", "single");
    daily += event(":20240130", "daily", "FREQ=DAILY") + event(":20240320", "never read");
    const auto events = readEvents(unfoldLines(calendar(daily)), seoul());
    EXPECT_EQ(events.size(), 299u + 446u);
}

TEST(IcsReaderTest, BlocksWithoutTheirEndAndTextsWithoutEvents) {
    EXPECT_EQ(answerFor("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20240320\r\nSUMMARY:cut"),
              R"({"events":[{"date":"2024-03-20","time":null,"title":"cut"}]})");
    EXPECT_EQ(answerFor("BEGIN:VCALENDAR\r\n"), R"({"events":[]})");
    EXPECT_EQ(answerFor(""), R"({"events":[]})");
    EXPECT_EQ(answerFor("SUMMARY:x\r\nDTSTART:20240320\r\nBEGIN:VEVENT\r\nEND:VEVENT"),
              R"({"events":[]})");
}

TEST(IcsReaderTest, OneOccurrenceLimitForTheWholeCalendar) {
    // 299 events leave the block stop unreached; the next one repeats Monday 5,001 times a week.
    std::string events;
    for (int i = 0; i < 299; ++i)
        events += event(":20240320", "single");
    std::string mondays = "FREQ=WEEKLY;BYDAY=MO";
    for (int i = 0; i < 5000; ++i)
        mondays += ",MO";
    events += event(":20240311", "repeats", mondays) + event(":20240320", "never read");
    const auto read = readEvents(unfoldLines(calendar(events)), seoul());
    EXPECT_EQ(read.size(), kOccurrenceLimit);
    EXPECT_EQ(std::count_if(read.begin(), read.end(),
                            [](const CalEvent& e) { return *e.title == "repeats"; }),
              static_cast<std::ptrdiff_t>(kOccurrenceLimit - 299));
}

TEST(IcsReaderTest, ControlCharactersAreDroppedAndATitleIsKeptOnce) {
    // One event every day of the window, titled "Flood", 300 kB of control characters, "end".
    const auto events = readEvents(unfoldLines(fixtures::controlTitleCalendar()), seoul());
    ASSERT_EQ(events.size(), 446u);
    EXPECT_EQ(*events.front().title, "Floodend");
    EXPECT_EQ(events.front().title.get(), events.back().title.get());
    const std::string answer = calendarAnswer(events);
    EXPECT_LT(answer.size(), 446u * 64);
    EXPECT_EQ(answer.find("\\u00"), std::string::npos);
}

TEST(IcsReaderTest, AnswersStopAtTheLastWholeEventWithinFourMebibytes) {
    const std::string answer = answerFor(fixtures::longTitleCalendar());
    EXPECT_LE(answer.size(), kAnswerLimit);
    // Thirteen events of 300,052 bytes fit; a fourteenth would pass the limit.
    const auto parsed = nlohmann::json::parse(answer);
    ASSERT_EQ(parsed["events"].size(), 13u);
    EXPECT_EQ(parsed["events"][0]["date"], "2024-01-30");
    EXPECT_EQ(parsed["events"][12]["date"], "2024-02-11");
}

} // namespace
} // namespace hubora
