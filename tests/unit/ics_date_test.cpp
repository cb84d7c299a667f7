#include "gateway/ics_date.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

constexpr std::int64_t kHour = 3600;

TEST(IcsDateTest, DateValueCases) {
    struct Want {
        CivilDate date;
        std::optional<TimeOfDay> time;
    };
    const struct {
        std::string_view value;
        std::int64_t offset;
        std::optional<Want> want;
    } cases[] = {
        {"20240131", 0, Want{{2024, 1, 31}, std::nullopt}},
        {"  20240131\r", 0, Want{{2024, 1, 31}, std::nullopt}},
        {"20240131T093000", 9 * kHour, Want{{2024, 1, 31}, TimeOfDay{9, 30}}},
        {"20240131T093059", -5 * kHour, Want{{2024, 1, 31}, TimeOfDay{9, 30}}},
        {"20240131T003000Z", 9 * kHour, Want{{2024, 1, 31}, TimeOfDay{9, 30}}},
        {"20240131T003000Z", -5 * kHour, Want{{2024, 1, 30}, TimeOfDay{19, 30}}},
        {"20241231T200000Z", 9 * kHour, Want{{2025, 1, 1}, TimeOfDay{5, 0}}},
        {"20240131T093000 extra", 0, Want{{2024, 1, 31}, TimeOfDay{9, 30}}},
        {"20240229", 0, Want{{2024, 2, 29}, std::nullopt}},
        {"00000101", 0, Want{{0, 1, 1}, std::nullopt}},
        {"20230229", 0, std::nullopt},
        {"2024013", 0, std::nullopt},
        {"202401311", 0, std::nullopt},
        {"20240131T0930", 0, std::nullopt},
        {"20240131 093000", 0, std::nullopt},
        {"20240131T243000", 0, std::nullopt},
        {"20240131T096000", 0, std::nullopt},
        {"2024-1-31T09300", 0, std::nullopt},
        {"2024\xEA\xB0\x80"
         "131T0930",
         0, std::nullopt},
        {"", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = parseDateValue(c.value, fixedOffsetZone(c.offset));
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.value;
        if (!got)
            continue;
        EXPECT_EQ(dateOf(got->day), c.want->date) << c.value;
        EXPECT_EQ(got->time, c.want->time) << c.value;
    }
}

TEST(IcsDateTest, AZoneThatCannotConvertMakesTheValueInvalid) {
    const UtcToLocal failing = [](std::int64_t) { return std::optional<LocalDateTime>(); };
    EXPECT_FALSE(parseDateValue("20240131T003000Z", failing));
    EXPECT_TRUE(parseDateValue("20240131T003000", failing));
    const UtcToLocal beyond = [](std::int64_t) {
        return std::optional(LocalDateTime{10000, 1, 1, 0, 0});
    };
    EXPECT_FALSE(parseDateValue("99991231T233000Z", beyond));
}

} // namespace
} // namespace hubora
