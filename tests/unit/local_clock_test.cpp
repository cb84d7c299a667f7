#include "gateway/local_clock.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(LocalClockTest, TheSystemZoneGivesRealDatesNearTheEpoch) {
    // Noon of 1 January 1970 in UTC is 1 or 2 January in every zone.
    const auto local = systemUtcToLocal(12 * 3600);
    ASSERT_TRUE(local);
    EXPECT_EQ(local->year, 1970);
    EXPECT_EQ(local->month, 1);
    EXPECT_TRUE(local->day == 1 || local->day == 2);
    const LocalDateTime now = systemLocalNow();
    EXPECT_TRUE(isValidDate({now.year, now.month, now.day}));
    EXPECT_GE(now.year, 2024);
}

} // namespace
} // namespace hubora
