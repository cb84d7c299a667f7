#include "gateway/timed_cache.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

using namespace std::chrono_literals;

class TimedCacheTest : public ::testing::Test {
protected:
    TimedCache<int>::Clock::time_point now{};
    std::function<TimedCache<int>::Clock::time_point()> clock = [this] { return now; };
};

TEST_F(TimedCacheTest, EntriesAreFreshStrictlyBelowTheTimeToLive) {
    TimedCache<int> cache(30s, TimedCache<int>::kUnbounded, clock);
    EXPECT_FALSE(cache.find("a"));
    cache.store("a", 1);
    now += 29999ms;
    EXPECT_EQ(cache.find("a"), 1);
    now += 1ms;
    EXPECT_FALSE(cache.find("a"));
    // An expired entry stays until replaced; the new one starts its own time.
    EXPECT_EQ(cache.size(), 1u);
    cache.store("a", 2);
    EXPECT_EQ(cache.find("a"), 2);
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(TimedCacheTest, AStoreIntoAFullCacheEmptiesItFirst) {
    TimedCache<int> cache(1h, 3, clock);
    cache.store("a", 1);
    cache.store("b", 2);
    cache.store("c", 3);
    EXPECT_EQ(cache.size(), 3u);
    cache.store("a", 10); // full even when replacing: everything goes
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.find("a"), 10);
    EXPECT_FALSE(cache.find("b"));
}

TEST_F(TimedCacheTest, UnboundedCachesKeepEverything) {
    TimedCache<std::string> cache(1s);
    for (int i = 0; i < 1000; ++i)
        cache.store(std::to_string(i), "v");
    EXPECT_EQ(cache.size(), 1000u);
    EXPECT_EQ(cache.find("999"), "v");
}

} // namespace
} // namespace hubora
