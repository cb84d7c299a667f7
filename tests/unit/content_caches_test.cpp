#include "gateway/content_caches.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kMiBytes = 1024 * 1024;

TEST(ContentCachesTest, EachRouteKeepsItsTimeAndBounds) {
    ContentCaches::Clock::time_point now{};
    ContentCaches caches([&] { return now; });
    const struct {
        const char* name;
        TextCache& cache;
        std::chrono::seconds ttl;
        std::size_t bound;
        std::size_t budget;
    } cases[] = {
        {"feeds", caches.feeds, 300s, 101, 8 * kMiBytes},
        {"previews", caches.previews, 3600s, 801, 2 * kMiBytes},
        {"calendars", caches.calendars, 600s, 51, 8 * kMiBytes},
        {"contributions", caches.contributions, 3600s, 31, 4 * kMiBytes},
        {"weather", caches.weather, 600s, 51, 1 * kMiBytes},
    };
    const SharedText v = shareText("v");
    for (const auto& c : cases) {
        const auto start = now;
        c.cache.store("k", v);
        now = start + c.ttl - 1ms;
        EXPECT_EQ(c.cache.find("k"), v) << c.name;
        now = start + c.ttl;
        EXPECT_EQ(c.cache.find("k"), std::nullopt) << c.name;
        for (std::size_t i = 1; i <= c.bound; ++i)
            c.cache.store(std::to_string(i), v);
        EXPECT_EQ(c.cache.size(), c.bound) << c.name; // the expired "k" went at the first store
        c.cache.store("one more", v);
        EXPECT_EQ(c.cache.size(), 1u) << c.name;
        // Two answers of more than half the budget are never kept together.
        const SharedText large = shareText(std::string(c.budget / 2 + 1, 'x'));
        c.cache.store("large", large);
        EXPECT_EQ(c.cache.size(), 2u) << c.name;
        c.cache.store("larger", large);
        EXPECT_EQ(c.cache.size(), 1u) << c.name;
        EXPECT_LE(c.cache.bytes(), c.budget) << c.name;
        now += 24h;
    }
}

TEST(ContentCachesTest, KeptAnswersHoldOnlyTheirBytes) {
    std::string built;
    for (int i = 0; i < 1000; ++i)
        built += "0123456789";
    built.reserve(4 * built.size());
    const SharedText kept = shareText(built);
    EXPECT_EQ(*kept, built);
    EXPECT_LT(kept->capacity(), 2 * kept->size());
}

} // namespace
} // namespace hubora
