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
    TimedCache<int> cache(30s, {}, clock);
    EXPECT_FALSE(cache.find("a"));
    cache.store("a", 1);
    now += 29999ms;
    EXPECT_EQ(cache.find("a"), 1);
    now += 1ms;
    EXPECT_FALSE(cache.find("a"));
    // An expired entry stays until the next store; the new one starts its own time.
    EXPECT_EQ(cache.size(), 1u);
    cache.store("a", 2);
    EXPECT_EQ(cache.find("a"), 2);
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(TimedCacheTest, AStoreIntoAFullCacheEmptiesItFirst) {
    TimedCache<int> cache(1h, {.entries = 3}, clock);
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

TEST_F(TimedCacheTest, AStoreRemovesWhatHasExpired) {
    TimedCache<std::string> cache(30s, {}, clock);
    cache.store("a", "1");
    now += 20s;
    cache.store("b", "2");
    now += 10s;
    EXPECT_EQ(cache.size(), 2u); // "a" has expired, but nothing was written since
    cache.store("c", "3");
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.find("b"), "2");
    const std::size_t twoEntries = cache.bytes();
    now += 30s;
    cache.store("d", "4");
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.bytes(), twoEntries / 2);
}

TEST_F(TimedCacheTest, AStoreThatWouldPassTheByteBudgetEmptiesItFirst) {
    using Cache = TimedCache<std::string>;
    const std::string value(1000, 'v');
    const std::size_t entry = Cache::kEntryOverhead + 1 + value.capacity();
    Cache cache(1h, {.bytes = 3 * entry}, clock);
    for (const char* key : {"a", "b", "c"})
        cache.store(key, value);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.bytes(), 3 * entry);
    cache.store("a", value); // the same size again fits where the old one was
    EXPECT_EQ(cache.size(), 3u);
    cache.store("d", value);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.bytes(), entry);
    // A value larger than the whole budget is not kept, and takes the older one for its key
    // with it.
    cache.store("d", std::string(3 * entry, 'v'));
    EXPECT_FALSE(cache.find("d"));
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
}

TEST_F(TimedCacheTest, SharedValuesCountWhatTheyHold) {
    TimedCache<std::shared_ptr<const std::string>> cache(1h, {}, clock);
    auto text = std::make_shared<const std::string>(5000, 't');
    cache.store("k", text);
    EXPECT_GE(cache.bytes(), 5000u);
    // The cache holds the very bytes it was given.
    EXPECT_EQ(cache.find("k")->get(), text.get());
}

} // namespace
} // namespace hubora
