// The catalog answer is reused for exactly a minute and rebuilt after it.
#include "apps/catalog_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace hubora {
namespace {

using namespace std::chrono_literals;

// "[n]": a body that tells which build made it.
std::string numbered(int n) {
    std::string body = "[";
    body += std::to_string(n);
    return body += "]";
}

TEST(CatalogCacheTest, FreshForSixtySecondsInclusive) {
    auto now = std::chrono::steady_clock::time_point{} + 1000s;
    CatalogCache cache([&] { return now; });
    int builds = 0;
    const auto build = [&] { return numbered(++builds); };

    EXPECT_EQ(cache.body(build), "[1]");
    now += 60s;
    EXPECT_EQ(cache.body(build), "[1]");
    now += 1ns;
    EXPECT_EQ(cache.body(build), "[2]");
    now += 30s;
    EXPECT_EQ(cache.body(build), "[2]");
    EXPECT_EQ(builds, 2);
}

TEST(CatalogCacheTest, AnEmptyBodyIsNeverServedFromTheCache) {
    auto now = std::chrono::steady_clock::time_point{} + 5s;
    CatalogCache cache([&] { return now; });
    int builds = 0;
    EXPECT_EQ(cache.body([&] { return ++builds, std::string(); }), "");
    EXPECT_EQ(cache.body([&] { return ++builds, std::string("[]"); }), "[]");
    EXPECT_EQ(builds, 2);
}

TEST(CatalogCacheTest, ConcurrentRequestsShareOneBuild) {
    CatalogCache cache;
    std::atomic<int> builds{0};
    std::vector<std::thread> threads;
    std::vector<std::string> bodies(8);
    for (std::size_t i = 0; i < bodies.size(); ++i)
        threads.emplace_back([&, i] {
            bodies[i] = cache.body([&] {
                std::this_thread::sleep_for(20ms);
                return numbered(++builds);
            });
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(builds.load(), 1);
    for (const auto& body : bodies)
        EXPECT_EQ(body, "[1]");
}

} // namespace
} // namespace hubora
