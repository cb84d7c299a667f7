// Icons are extracted once per exact path text, failures included, one extraction at a time.
#include "apps/icon_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace hubora {
namespace {

using namespace std::chrono_literals;

TEST(IconCacheTest, ConcurrentRequestsForOnePathExtractOnce) {
    IconCache cache;
    std::atomic<int> calls{0};
    const IconCache::Extractor slow = [&](const std::string& path) {
        ++calls;
        std::this_thread::sleep_for(30ms);
        return std::optional<std::string>("png:" + path);
    };
    std::vector<std::thread> threads;
    std::vector<std::optional<std::string>> icons(6);
    for (std::size_t i = 0; i < icons.size(); ++i)
        threads.emplace_back([&, i] { icons[i] = cache.icon("C:\\a.exe", slow); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(calls.load(), 1);
    for (const auto& icon : icons)
        EXPECT_EQ(icon, "png:C:\\a.exe");
}

TEST(IconCacheTest, ExtractionsNeverOverlap) {
    IconCache cache;
    std::atomic<int> running{0}, most{0};
    const IconCache::Extractor tracked = [&](const std::string& path) {
        most = std::max(most.load(), ++running);
        std::this_thread::sleep_for(5ms);
        --running;
        return std::optional<std::string>(path);
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < 6; ++i)
        threads.emplace_back(
            [&, i] { cache.icon(std::string("p").append(std::to_string(i)), tracked); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(most.load(), 1);
}

TEST(IconCacheTest, FailuresAreRememberedAndKeysAreExact) {
    IconCache cache;
    int calls = 0;
    const IconCache::Extractor failing = [&](const std::string&) {
        ++calls;
        return std::optional<std::string>();
    };
    EXPECT_EQ(cache.icon("C:\\App\\app.exe", failing), std::nullopt);
    EXPECT_EQ(cache.icon("C:\\App\\app.exe", failing), std::nullopt);
    EXPECT_EQ(calls, 1);

    // Another spelling of the same file is another key; an empty result counts as no icon.
    const IconCache::Extractor empty = [&](const std::string&) {
        ++calls;
        return std::optional<std::string>("");
    };
    EXPECT_EQ(cache.icon("c:\\app\\APP.EXE", empty), std::nullopt);
    EXPECT_EQ(calls, 2);
    const IconCache::Extractor good = [&](const std::string& p) {
        ++calls;
        return std::optional<std::string>(p);
    };
    EXPECT_EQ(cache.icon("C:/App/app.exe", good), "C:/App/app.exe");
    EXPECT_EQ(cache.icon("C:/App/app.exe", good), "C:/App/app.exe");
    EXPECT_EQ(calls, 3);
}

TEST(IconCacheTest, ManySpellingsOfAMissingIconStayWithinTheBounds) {
    IconCache cache({.entries = 100, .bytes = 1 << 20});
    int calls = 0;
    const IconCache::Extractor none = [&](const std::string&) {
        ++calls;
        return std::optional<std::string>();
    };
    const IconCache::Extractor png = [](const std::string&) {
        return std::optional<std::string>("icon");
    };
    EXPECT_EQ(cache.icon("/page/icon", png), "icon");
    for (int i = 0; i < 20000; ++i) {
        std::string spelling = "/x/";
        spelling.append(static_cast<std::size_t>(i % 7), '.').append("/./missing");
        cache.icon(spelling.append(std::to_string(i)), none);
        if (i % 50 == 0) { // the page's own icon keeps being asked for
            EXPECT_EQ(cache.icon("/page/icon", png), "icon");
        }
    }
    EXPECT_EQ(calls, 20000);
    EXPECT_EQ(cache.entries(), 100u);
    // The icon used lately survived; the oldest misses went and are extracted again.
    EXPECT_EQ(cache.icon("/page/icon", none), "icon");
    cache.icon("/x//./missing0", none);
    EXPECT_EQ(calls, 20001);
}

TEST(IconCacheTest, BytesAreBoundedAndAnIconLargerThanTheCacheIsNotKept) {
    IconCache cache({.entries = 1000, .bytes = 10000});
    const IconCache::Extractor big = [](const std::string&) {
        return std::optional<std::string>(std::string(3000, 'p'));
    };
    for (int i = 0; i < 10; ++i)
        cache.icon(std::string("p").append(std::to_string(i)), big);
    EXPECT_EQ(cache.entries(), 3u);
    EXPECT_LE(cache.bytes(), 10000u);
    int calls = 0;
    const IconCache::Extractor huge = [&](const std::string&) {
        ++calls;
        return std::optional<std::string>(std::string(20000, 'h'));
    };
    EXPECT_EQ(cache.icon("huge", huge)->size(), 20000u);
    EXPECT_EQ(cache.icon("huge", huge)->size(), 20000u);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(cache.entries(), 3u);
}

} // namespace
} // namespace hubora
