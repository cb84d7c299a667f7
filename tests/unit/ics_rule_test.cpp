#include "gateway/ics_rule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace hubora {
namespace {

// Friday 15 March 2024; the window runs from 2024-01-30 to 2025-04-19.
const DayNumber kToday = dayNumberOf({2024, 3, 15});
const DayWindow kWindow{kToday - 45, kToday + 400};

// The occurrences a rule yields into a calendar with room for `room` of them.
std::vector<std::string> expand(std::string_view rule, CivilDate start,
                                const DayWindow& window = kWindow, std::size_t room = SIZE_MAX) {
    std::vector<std::string> days;
    expandRule(parseRule(rule, fixedOffsetZone(0)), dayNumberOf(start), window, [&](DayNumber day) {
        days.push_back(formatDate(dateOf(day)));
        return days.size() < room;
    });
    return days;
}

using Days = std::vector<std::string>;

TEST(IcsRuleTest, RuleParts) {
    const UtcToLocal utc = fixedOffsetZone(0);
    const RecurrenceRule r = parseRule("FREQ=WEEKLY;INTERVAL=3;COUNT=+4;BYDAY=1MO, TU ,-1FR,SU,SU,"
                                       "xx;UNTIL=20240401;FREQ=DAILY",
                                       utc);
    EXPECT_EQ(r.frequency, Frequency::Weekly);
    EXPECT_EQ(r.interval, 3);
    EXPECT_EQ(r.count, 4u);
    EXPECT_EQ(r.byDay, (std::vector<int>{1, 6, 6}));
    EXPECT_EQ(r.until, dayNumberOf({2024, 4, 1}));

    EXPECT_EQ(parseRule("FREQ=daily", utc).frequency, std::nullopt);
    EXPECT_EQ(parseRule("FREQ=HOURLY", utc).frequency, std::nullopt);
    EXPECT_EQ(parseRule("INTERVAL=2", utc).frequency, std::nullopt);
    EXPECT_EQ(parseRule("FREQ", utc).frequency, std::nullopt);
    for (std::string_view interval : {"0", "-7", "x", "", "2x", "1"})
        EXPECT_EQ(parseRule("FREQ=DAILY;INTERVAL=" + std::string(interval), utc).interval, 1)
            << interval;
    EXPECT_EQ(parseRule("FREQ=DAILY;INTERVAL=+12", utc).interval, 12);
    EXPECT_EQ(parseRule("FREQ=DAILY;INTERVAL=99999999999999999999999", utc).interval, INT64_MAX);
    EXPECT_EQ(parseRule("FREQ=DAILY;COUNT=-1", utc).count, std::nullopt);
    EXPECT_EQ(parseRule("FREQ=DAILY;UNTIL=bad", utc).until, std::nullopt);
    // A UTC until is the local date of that instant.
    EXPECT_EQ(parseRule("FREQ=DAILY;UNTIL=20240316T020000Z", fixedOffsetZone(-5 * 3600)).until,
              dayNumberOf({2024, 3, 15}));
}

TEST(IcsRuleTest, Expansions) {
    const struct {
        std::string_view rule;
        CivilDate start;
        Days want;
    } cases[] = {
        // Wednesday start: the Monday before it is skipped.
        {"FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=6",
         {2024, 3, 13},
         {"2024-03-13", "2024-03-15", "2024-03-18", "2024-03-20", "2024-03-22", "2024-03-25"}},
        {"FREQ=WEEKLY;INTERVAL=2;COUNT=3",
         {2024, 3, 13},
         {"2024-03-13", "2024-03-27", "2024-04-10"}},
        // Within a week the list's order holds; the reader sorts afterwards.
        {"FREQ=WEEKLY;BYDAY=FR,MO;COUNT=3",
         {2024, 3, 13},
         {"2024-03-15", "2024-03-22", "2024-03-18"}},
        {"FREQ=MONTHLY",
         {2024, 1, 31},
         {"2024-01-31", "2024-03-31", "2024-05-31", "2024-07-31", "2024-08-31", "2024-10-31",
          "2024-12-31", "2025-01-31", "2025-03-31"}},
        {"FREQ=MONTHLY;INTERVAL=5", {2024, 2, 29}, {"2024-02-29", "2024-07-29", "2024-12-29"}},
        // A skipped month is not counted.
        {"FREQ=MONTHLY;COUNT=2", {2024, 1, 31}, {"2024-01-31", "2024-03-31"}},
        {"FREQ=DAILY;COUNT=5",
         {2024, 3, 5},
         {"2024-03-05", "2024-03-06", "2024-03-07", "2024-03-08", "2024-03-09"}},
        {"FREQ=DAILY;COUNT=5", {2023, 12, 6}, {}},
        {"FREQ=DAILY;UNTIL=20240317", {2024, 3, 15}, {"2024-03-15", "2024-03-16", "2024-03-17"}},
        {"FREQ=DAILY;INTERVAL=2;COUNT=3",
         {2024, 3, 15},
         {"2024-03-15", "2024-03-17", "2024-03-19"}},
        {"FREQ=YEARLY", {2004, 3, 20}, {}},
        {"FREQ=YEARLY", {2015, 3, 20}, {"2024-03-20"}},
        {"FREQ=YEARLY", {2024, 2, 29}, {"2024-02-29"}},
        {"FREQ=YEARLY;INTERVAL=4", {2016, 2, 29}, {"2024-02-29"}},
        {"FREQ=HOURLY", {2024, 3, 15}, {}},
        {"COUNT=3", {2024, 3, 15}, {}},
        // Enormous intervals end after the first candidate instead of overflowing.
        {"FREQ=DAILY;INTERVAL=9223372036854775807", {2024, 3, 15}, {"2024-03-15"}},
        {"FREQ=WEEKLY;INTERVAL=9223372036854775807", {2024, 3, 15}, {"2024-03-15"}},
        {"FREQ=MONTHLY;INTERVAL=9223372036854775807", {2024, 3, 15}, {"2024-03-15"}},
        {"FREQ=YEARLY;INTERVAL=9223372036854775807", {2024, 3, 15}, {"2024-03-15"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expand(c.rule, c.start), c.want) << c.rule << " from " << formatDate(c.start);
}

TEST(IcsRuleTest, IterationLimits) {
    // Daily: 1500 candidates, so a start 1500 days before the window never reaches it.
    EXPECT_EQ(expand("FREQ=DAILY", dateOf(kWindow.first - 1500)), Days{});
    EXPECT_EQ(expand("FREQ=DAILY", dateOf(kWindow.first - 1499)), Days{"2024-01-30"});
    // Weekly: 200 weeks. Monthly: 60 months.
    EXPECT_EQ(expand("FREQ=WEEKLY", dateOf(kWindow.first - 200 * 7)), Days{});
    EXPECT_EQ(expand("FREQ=WEEKLY", dateOf(kWindow.first - 199 * 7)), Days{"2024-01-30"});
    EXPECT_EQ(expand("FREQ=MONTHLY", {2019, 1, 30}), Days{});
    EXPECT_EQ(expand("FREQ=MONTHLY", {2019, 2, 1}), Days{});
    EXPECT_EQ(expand("FREQ=MONTHLY", {2019, 3, 1}), Days{"2024-02-01"});
}

TEST(IcsRuleTest, TheCalendarsEdgeEndsTheExpansion) {
    const DayNumber last = dayNumberOf({9999, 12, 31});
    const DayWindow edge{last - 40, last + 400};
    EXPECT_EQ(expand("FREQ=DAILY", {9999, 12, 30}, edge), (Days{"9999-12-30", "9999-12-31"}));
    EXPECT_EQ(expand("FREQ=WEEKLY;BYDAY=FR,SA,SU", {9999, 12, 31}, edge), Days{"9999-12-31"});
    EXPECT_EQ(expand("FREQ=MONTHLY", {9999, 11, 30}, edge), (Days{"9999-11-30", "9999-12-30"}));
    EXPECT_EQ(expand("FREQ=YEARLY", {9999, 12, 1}, edge), Days{"9999-12-01"});
    const DayNumber first = dayNumberOf({0, 1, 1});
    // The first week's Monday lies before the calendar begins.
    EXPECT_EQ(expand("FREQ=WEEKLY", {0, 1, 1}, DayWindow{first, first + 10}), Days{});
    EXPECT_EQ(expand("FREQ=WEEKLY", {0, 1, 3}, DayWindow{first, first + 10}),
              (Days{"0000-01-03", "0000-01-10"}));
}

TEST(IcsRuleTest, RepeatedWeekdaysStopWhereTheCalendarIsFull) {
    std::string rule = "FREQ=WEEKLY;BYDAY=MO";
    for (int i = 0; i < 5000; ++i)
        rule += ",MO";
    EXPECT_EQ(expand(rule, {2024, 3, 11}, kWindow, 1500).size(), 1500u);
    // Every kind of rule stops inside its expansion, at the occurrence that fills the calendar.
    for (const std::string_view filling :
         {"FREQ=DAILY", "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR", "FREQ=MONTHLY", "FREQ=YEARLY"})
        EXPECT_EQ(expand(filling, {2024, 2, 1}, kWindow, 2).size(), 2u) << filling;
    EXPECT_EQ(expand("FREQ=WEEKLY;BYDAY=MO,MO;COUNT=4", {2024, 3, 11}),
              (Days{"2024-03-11", "2024-03-11", "2024-03-18", "2024-03-18"}));
}

// The candidate-by-candidate walk the expansion must match for series that began long before
// the window, which it counts without walking.
Days walkEveryCandidate(const RecurrenceRule& rule, DayNumber start, const DayWindow& window) {
    Days days;
    std::uint64_t counted = 0;
    const auto take = [&](DayNumber day) {
        if ((rule.until && day > *rule.until) || (rule.count && ++counted > *rule.count))
            return false;
        if (window.contains(day))
            days.push_back(formatDate(dateOf(day)));
        return day <= window.last;
    };
    if (rule.frequency == Frequency::Daily) {
        for (int i = 0; i < kDailyLimit; ++i)
            if (!take(start + i * rule.interval))
                break;
        return days;
    }
    const std::vector<int> weekdays =
        rule.byDay.empty() ? std::vector<int>{weekdayOf(start)} : rule.byDay;
    DayNumber monday = start - weekdayOf(start);
    for (int week = 0; week < kWeeklyLimit; ++week, monday += 7 * rule.interval) {
        for (const int weekday : weekdays)
            if (monday + weekday >= start && !take(monday + weekday))
                return days;
        if (monday > window.last)
            break;
    }
    return days;
}

TEST(IcsRuleTest, OldSeriesSkipToTheWindowWithTheSameOccurrences) {
    const std::string_view rules[] = {
        "FREQ=DAILY",
        "FREQ=DAILY;INTERVAL=3",
        "FREQ=DAILY;INTERVAL=1000",
        "FREQ=DAILY;COUNT=1480",
        "FREQ=DAILY;COUNT=1500",
        "FREQ=DAILY;COUNT=1",
        "FREQ=DAILY;UNTIL=20240205",
        "FREQ=DAILY;UNTIL=20200101",
        "FREQ=WEEKLY",
        "FREQ=WEEKLY;BYDAY=MO,WE,FR",
        "FREQ=WEEKLY;BYDAY=SU,MO,MO;INTERVAL=2",
        "FREQ=WEEKLY;INTERVAL=5;BYDAY=TU,TH",
        "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR,SA,SU;COUNT=1300",
        "FREQ=WEEKLY;BYDAY=MO,TH;COUNT=390",
        "FREQ=WEEKLY;BYDAY=FR;UNTIL=20240301",
    };
    const CivilDate starts[] = {{2020, 1, 1},   {2020, 1, 5},  {2021, 2, 28}, {2022, 12, 31},
                                {2023, 11, 29}, {2024, 1, 29}, {2024, 1, 30}, {2024, 3, 15}};
    for (const std::string_view text : rules) {
        const RecurrenceRule rule = parseRule(text, fixedOffsetZone(0));
        for (const CivilDate& start : starts)
            EXPECT_EQ(expand(text, start), walkEveryCandidate(rule, dayNumberOf(start), kWindow))
                << text << " from " << formatDate(start);
    }
}

} // namespace
} // namespace hubora
