#include "gateway/content_caches.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

using namespace std::chrono_literals;

TEST(ContentCachesTest, EachRouteKeepsItsTimeAndBound) {
    ContentCaches::Clock::time_point now{};
    ContentCaches caches([&] { return now; });
    const struct {
        const char* name;
        TextCache& cache;
        std::chrono::seconds ttl;
        std::size_t bound;
    } cases[] = {
        {"feeds", caches.feeds, 300s, 101},
        {"previews", caches.previews, 3600s, 801},
        {"calendars", caches.calendars, 600s, 51},
        {"contributions", caches.contributions, 3600s, 31},
        {"weather", caches.weather, 600s, 51},
    };
    for (const auto& c : cases) {
        const auto start = now;
        c.cache.store("k", "v");
        now = start + c.ttl - 1ms;
        EXPECT_EQ(c.cache.find("k"), "v") << c.name;
        now = start + c.ttl;
        EXPECT_EQ(c.cache.find("k"), std::nullopt) << c.name;
        for (std::size_t i = 1; i < c.bound; ++i)
            c.cache.store(std::to_string(i), "v");
        EXPECT_EQ(c.cache.size(), c.bound) << c.name;
        c.cache.store("one more", "v");
        EXPECT_EQ(c.cache.size(), 1u) << c.name;
    }
}

} // namespace
} // namespace hubora
