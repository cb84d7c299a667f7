// The status route's desktop settings are read once and again only after a change: the agent's
// own changes count at once, outside changes once their store's watch reports them, and without
// a watch every look reads the stores.
#include "shell/kept_desktop_settings.h"

#include "platform/files.h"
#include "shell/desktop_settings.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace hubora::test {
namespace {

using namespace std::chrono_literals;

// Holds the Run value only, counts its reads, and hands its watch to the test.
class WatchedRunKey final : public Registry {
public:
    bool keyExists(Hive, std::string_view) override { return true; }
    bool createKey(Hive, std::string_view) override { return true; }
    bool deleteKey(Hive, std::string_view) override { return true; }
    std::vector<std::string> subkeys(Hive, std::string_view) override { return {}; }
    std::vector<NamedValue> values(Hive, std::string_view) override { return {}; }
    std::optional<RegistryValue> readValue(Hive, std::string_view, std::string_view) override {
        ++reads;
        std::lock_guard lock(mutex);
        return value;
    }
    bool writeValue(Hive, std::string_view, std::string_view, const RegistryValue& v) override {
        std::lock_guard lock(mutex);
        value = v;
        return true;
    }
    bool deleteValue(Hive, std::string_view, std::string_view) override {
        std::lock_guard lock(mutex);
        value.reset();
        return true;
    }
    bool watchKey(Hive, std::string_view, WatchHandler h) override {
        handler = std::move(h);
        return true;
    }

    std::atomic<int> reads{0};
    WatchHandler handler;
    std::mutex mutex;
    std::optional<RegistryValue> value;
};

TEST(KeptDesktopSettingsTest, ReadsAgainOnlyAfterAChangeAndAlwaysWithoutAWatch) {
    static auto* dataDir = new DataDir(freshTempDir());
    static auto* run = new WatchedRunKey;
    static auto* kept = new KeptDesktopSettings(runValueAutostart(*run), *dataDir);
    ASSERT_TRUE(kept->watch());
    EXPECT_FALSE(kept->autostart());
    EXPECT_FALSE(kept->autostart());
    EXPECT_EQ(run->reads.load(), 1);

    // Written behind the agent's back: the old value stands until the watch reports it.
    run->writeValue(Hive::CurrentUser, kRunKey, kAutostartValue, RegistryValue::string("x"));
    EXPECT_FALSE(kept->autostart());
    run->handler(WatchEvent::Changed);
    EXPECT_TRUE(kept->autostart());
    EXPECT_EQ(run->reads.load(), 2);

    // The agent's own change counts at once.
    kept->setAutostart(false);
    EXPECT_FALSE(kept->autostart());

    // A lost watch: every look reads the store from then on.
    run->handler(WatchEvent::Lost);
    const int before = run->reads.load();
    run->writeValue(Hive::CurrentUser, kRunKey, kAutostartValue, RegistryValue::string("x"));
    EXPECT_TRUE(kept->autostart());
    EXPECT_TRUE(kept->autostart());
    EXPECT_EQ(run->reads.load(), before + 2);
}

bool becomes(const std::function<bool()>& check) {
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!check()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// The platform's own stores and watches: the registry (the stand-in file on POSIX) and the flag
// file, changed from outside through other handles.
TEST(KeptDesktopSettingsTest, OutsideChangesToTheRealStoresReachTheKeptValues) {
    static auto* dataDir = new DataDir(freshTempDir());
    const auto standIn = [] { return dataDir->file("registry.json"); };
    static auto* registry = createSystemRegistry(standIn).release();
    const auto outside = createSystemRegistry(standIn);
    setAutostart(*outside, false, std::nullopt);
    static auto* kept = new KeptDesktopSettings(runValueAutostart(*registry), *dataDir);
    ASSERT_TRUE(kept->watch());
    EXPECT_FALSE(kept->autostart());
    EXPECT_FALSE(kept->trayHidden());

    setAutostart(*outside, true, std::string("C:\\elsewhere.exe"));
    EXPECT_TRUE(becomes([] { return kept->autostart(); }));
    ASSERT_TRUE(writeFile(dataDir->file(kTrayHiddenFile), "1"));
    EXPECT_TRUE(becomes([] { return kept->trayHidden(); }));
    std::filesystem::remove(dataDir->file(kTrayHiddenFile));
    EXPECT_TRUE(becomes([] { return !kept->trayHidden(); }));
    setAutostart(*outside, false, std::nullopt);
    EXPECT_TRUE(becomes([] { return !kept->autostart(); }));
}

} // namespace
} // namespace hubora::test
