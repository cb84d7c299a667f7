#include "gateway/civil_date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace hubora {
namespace {

TEST(CivilDateTest, DayNumbersRoundTripAcrossTheSupportedYears) {
    const struct {
        CivilDate date;
        DayNumber day;
        int weekday;
    } cases[] = {
        {{1970, 1, 1}, 0, 3},    {{2024, 2, 29}, 19782, 3},    {{2000, 3, 1}, 11017, 2},
        {{0, 1, 1}, -719528, 5}, {{9999, 12, 31}, 2932896, 4}, {{1969, 12, 31}, -1, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dayNumberOf(c.date), c.day) << formatDate(c.date);
        EXPECT_EQ(dateOf(c.day), c.date) << c.day;
        EXPECT_EQ(weekdayOf(c.day), c.weekday) << c.day;
    }
    for (DayNumber day = -800000; day < 3000000; day += 997)
        ASSERT_EQ(dayNumberOf(dateOf(day)), day);
}

TEST(CivilDateTest, ValidityAndFormatting) {
    EXPECT_TRUE(isValidDate({2024, 2, 29}));
    EXPECT_FALSE(isValidDate({2023, 2, 29}));
    EXPECT_FALSE(isValidDate({1900, 2, 29}));
    EXPECT_TRUE(isValidDate({2000, 2, 29}));
    EXPECT_FALSE(isValidDate({2024, 4, 31}));
    EXPECT_FALSE(isValidDate({2024, 13, 1}));
    EXPECT_FALSE(isValidDate({10000, 1, 1}));
    EXPECT_FALSE(isValidDate({-1, 12, 31}));
    EXPECT_EQ(formatDate({7, 3, 9}), "0007-03-09");
    EXPECT_EQ(formatDate({2024, 12, 31}), "2024-12-31");
}

TEST(CivilDateTest, StepsThatLeaveTheRangeOrOverflowYieldNothing) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(stepDays(0, 3, 7), 21);
    EXPECT_EQ(stepDays(0, -1, 3), -3);
    EXPECT_EQ(stepDays(2932896, 1, 0), 2932896);
    EXPECT_EQ(stepDays(2932896, 1, 1), std::nullopt);
    EXPECT_EQ(stepDays(-719528, -1, 1), std::nullopt);
    EXPECT_EQ(stepDays(0, 2, kMax), std::nullopt);
    EXPECT_EQ(stepDays(100, 1, kMax), std::nullopt);
}

} // namespace
} // namespace hubora
