#include "platform/files.h"
#include "support/handler_call.h"
#include "support/test_server.h"
#include "usage/day_text.h"
#include "usage/usage_report.h"
#include "usage/usage_routes.h"
#include "usage/usage_tracker.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <thread>

namespace hubora::test {
namespace {

class UsageTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return dir_ / "usage.json"; }
    nlohmann::json saved() const { return nlohmann::json::parse(*readFile(file())); }
    void count(int samples) {
        for (int i = 0; i < samples; ++i)
            ASSERT_TRUE(tracker_.sample());
    }

    std::filesystem::path dir_ = freshTempDir();
    UsageStore store_{[this] { return file(); }};
    FakeDesktop source_;
    std::string day_ = "2025-01-31";
    UsageTracker tracker_{store_, source_, [this] { return day_; }};
};

TEST_F(UsageTest, SamplesCountOnlyActiveForegroundApplications) {
    const struct {
        std::optional<std::uint32_t> idle, pid;
        std::optional<std::string> image;
        std::optional<std::string> counted;
    } cases[] = {
        {0, 1234, "chrome.exe", "chrome"},
        {60000, 1234, "code.exe", "code"},              // exactly a minute idle still counts
        {60001, 1234, "code.exe", std::nullopt},        // longer is idle
        {std::nullopt, 1234, "notepad.exe", "notepad"}, // idle time unknown: counted
        {0, std::nullopt, "x.exe", std::nullopt},       // nothing in front
        {0, 4, "System", std::nullopt},                 // pseudo-processes
        {0, 5, "app.exe.exe", "app"},
        {0, 1234, "EXCEL.EXE", "EXCEL.EXE"},
        {0, 1234, ".exe", std::nullopt},
        {0, 1234, std::nullopt, std::nullopt}, // the process has ended
        {0, 1234, "\xFFtool.exe", "\xEF\xBF\xBDtool"},
        // The agent itself, its update, its installer and its uninstaller's running copy.
        {0, 1234, "hubora-agent.exe", std::nullopt},
        {0, 1234, "Hubora-Agent.EXE", std::nullopt},
        {0, 1234, "hubora-agent.new.exe", std::nullopt},
        {0, 1234, "hubora-agent-0.1.2-setup.exe", std::nullopt},
        {0, 1234, "Au_.exe", std::nullopt},
        {0, 1234, "hubora.exe", "hubora"},   // another program of a like name
        {0, 1234, "Au_tool.exe", "Au_tool"}, //
    };
    for (const auto& c : cases) {
        source_.setForeground({c.idle, c.pid, c.image});
        UsageTable before;
        store_.read([&](const UsageTable& t) { before = t; });
        EXPECT_EQ(tracker_.sample(), c.counted.has_value()) << c.image.value_or("(none)");
        if (c.counted)
            store_.read([&](const UsageTable& t) {
                EXPECT_EQ(t.at(day_).at(*c.counted), before[day_][*c.counted] + 5);
            });
    }
}

TEST_F(UsageTest, EveryTwelfthSampleSavesAMinute) {
    count(11);
    EXPECT_FALSE(std::filesystem::exists(file()));
    source_.setForeground({.image = "code.exe"});
    count(1);
    EXPECT_EQ(saved(), nlohmann::json::parse(R"({"2025-01-31":{"chrome":55,"code":5}})"));
    // Idle samples do not advance the counter.
    source_.setForeground({.idle = 120000, .image = "code.exe"});
    for (int i = 0; i < 12; ++i)
        EXPECT_FALSE(tracker_.sample());
    EXPECT_EQ(saved()["2025-01-31"]["chrome"], 55);
}

TEST_F(UsageTest, SavesKeepTheThirtyLatestDays) {
    nlohmann::json seeded = nlohmann::json::object();
    auto seed = [&](const char* month, int first, int last) {
        for (int d = first; d <= last; ++d)
            seeded[month + std::string(d < 10 ? "-0" : "-") + std::to_string(d)]["a"] = 5;
    };
    seed("2024-12", 1, 31);
    seed("2025-01", 1, 4); // 35 stored days; the sample adds a 36th
    ASSERT_TRUE(writeFile(file(), seeded.dump()));
    count(12);
    const auto doc = saved();
    EXPECT_EQ(doc.size(), 30u);
    EXPECT_FALSE(doc.contains("2024-12-06"));
    EXPECT_TRUE(doc.contains("2024-12-07"));
    EXPECT_EQ(doc["2025-01-31"]["chrome"], 60);
}

TEST_F(UsageTest, DamagedFilesAreIgnoredWholeAndOverwritten) {
    for (std::string_view damaged :
         {R"({"2025-01-30":{"a":-5}})", R"({"2025-01-30":{"a":1.5}})",
          R"({"2025-01-30":{"a":"5"}})", R"({"2025-01-30":[5]})", R"([1])", "{broken",
          R"({"2025-01-30":{"a":18446744073709551616}})"}) {
        EXPECT_EQ(parseUsageTable(damaged), std::nullopt) << damaged;
    }
    ASSERT_TRUE(writeFile(file(), R"({"2025-01-30":{"ok":10,"bad":-5}})"));
    count(12);
    EXPECT_EQ(saved(), nlohmann::json::parse(R"({"2025-01-31":{"chrome":60}})"));
}

TEST_F(UsageTest, ANestedFileIsDamagedWithoutCrashing) {
    const auto nested = [](std::size_t depth) {
        return R"({"2025-01-30":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    EXPECT_EQ(parseUsageTable(nested(200'000)), std::nullopt);
    EXPECT_EQ(parseUsageTable(nested(64)), std::nullopt) << "65 levels";
    ASSERT_TRUE(writeFile(file(), nested(200'000)));
    count(12);
    EXPECT_EQ(saved(), nlohmann::json::parse(R"({"2025-01-31":{"chrome":60}})"));
}

TEST_F(UsageTest, TotalsStopAtTheTopInsteadOfWrapping) {
    const std::uint64_t top = UINT64_MAX;
    ASSERT_TRUE(writeFile(file(), R"({"2025-01-31":{"chrome":)" + std::to_string(top - 2) +
                                      R"(,"other":2}})"));
    count(1);
    store_.read([&](const UsageTable& t) { EXPECT_EQ(t.at("2025-01-31").at("chrome"), top); });
    const std::string days[7] = {"2025-01-31", "2025-01-30", "2025-01-29", "2025-01-28",
                                 "2025-01-27", "2025-01-26", "2025-01-25"};
    store_.read([&](const UsageTable& t) {
        const auto doc = nlohmann::json::parse(renderUsageReport(t, days));
        EXPECT_EQ(doc["today"]["total"].get<std::uint64_t>(), top);
        EXPECT_EQ(doc["week"][6]["total"].get<std::uint64_t>(), top);
    });
}

TEST_F(UsageTest, OrderlyExitSavesOnlyATableThatWasLoaded) {
    ASSERT_TRUE(writeFile(file(), R"({"2025-01-30":{"kept":10}})"));
    store_.saveIfLoaded(); // never used: the file must stay as it is
    EXPECT_EQ(*readFile(file()), R"({"2025-01-30":{"kept":10}})");
    count(3);
    store_.saveIfLoaded();
    EXPECT_EQ(saved(),
              nlohmann::json::parse(R"({"2025-01-30":{"kept":10},"2025-01-31":{"chrome":15}})"));
}

TEST_F(UsageTest, TheDayIsTakenBeforeWaitingForTheLock) {
    std::mutex m;
    std::condition_variable cv;
    bool holding = false, dayTaken = false, release = false;
    auto signal = [&](bool& flag) {
        std::lock_guard lock(m);
        flag = true;
        cv.notify_all();
    };
    auto await = [&](bool& flag) {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return flag; });
    };
    std::string day = "2025-01-31";
    UsageTracker tracker(store_, source_, [&] {
        std::string taken = day;
        signal(dayTaken);
        return taken;
    });
    std::thread reader([&] {
        store_.read([&](const UsageTable&) {
            signal(holding);
            await(release);
        });
    });
    await(holding);
    std::thread sampler([&] { tracker.sample(); });
    await(dayTaken);
    day = "2025-02-01"; // midnight passes while the sample waits for the lock
    signal(release);
    sampler.join();
    reader.join();
    store_.read([&](const UsageTable& t) {
        EXPECT_EQ(t.at("2025-01-31").at("chrome"), 5u);
        EXPECT_FALSE(t.contains("2025-02-01"));
    });
}

TEST(UsageReportTest, EmptyStore) {
    const std::string days[7] = {"2025-01-31", "2025-01-30", "2025-01-29", "2025-01-28",
                                 "2025-01-27", "2025-01-26", "2025-01-25"};
    EXPECT_EQ(
        renderUsageReport({}, days),
        R"({"today":{"total":0,"apps":[]},"yesterday":{"total":0,"topApp":""},"week":[)"
        R"({"date":"2025-01-25","total":0,"apps":[]},{"date":"2025-01-26","total":0,"apps":[]},)"
        R"({"date":"2025-01-27","total":0,"apps":[]},{"date":"2025-01-28","total":0,"apps":[]},)"
        R"({"date":"2025-01-29","total":0,"apps":[]},{"date":"2025-01-30","total":0,"apps":[]},)"
        R"({"date":"2025-01-31","total":0,"apps":[]}]})");
}

TEST(UsageReportTest, LeadersTotalsEscapingAndWeekAlignment) {
    const std::string days[7] = {"2025-01-31", "2025-01-30", "2025-01-29", "2025-01-28",
                                 "2025-01-27", "2025-01-26", "2025-01-25"};
    UsageTable table;
    for (int i = 1; i <= 12; ++i)
        table["2025-01-31"]["app" + std::to_string(i)] = 5u * i;
    table["2025-01-30"] = {{"say \"hi\"\\", 100}, {"카카오톡", 40}};
    const auto doc = nlohmann::json::parse(renderUsageReport(table, days));
    EXPECT_EQ(doc["today"]["total"], 5 * 78);
    ASSERT_EQ(doc["today"]["apps"].size(), 8u);
    EXPECT_EQ(doc["today"]["apps"][0], nlohmann::json::parse(R"({"name":"app12","secs":60})"));
    EXPECT_EQ(doc["today"]["apps"][7]["name"], "app5");
    EXPECT_EQ(doc["yesterday"]["total"], 140);
    EXPECT_EQ(doc["yesterday"]["topApp"], "say \"hi\"\\");
    EXPECT_EQ(doc["week"][6]["total"], doc["today"]["total"]);
    EXPECT_EQ(doc["week"][6]["apps"], doc["today"]["apps"]);
    EXPECT_EQ(doc["week"][5]["total"], 140);
    EXPECT_EQ(doc["week"][5]["apps"][1]["name"], "카카오톡");
    const std::string text = renderUsageReport(table, days);
    EXPECT_NE(text.find(R"("say \"hi\"\\")"), std::string::npos);
    EXPECT_NE(text.find("\"카카오톡\""), std::string::npos);
}

TEST(UsageReportTest, StoredAndReportedTextsInTheirExactForm) {
    const std::string days[7] = {"2025-01-31", "2025-01-30", "2025-01-29", "2025-01-28",
                                 "2025-01-27", "2025-01-26", "2025-01-25"};
    UsageTable table;
    table["2025-01-31"] = {{"a", 10}, {"c\"", 20}};
    table["2025-01-30"] = {{"b", 5}};
    // The table keeps no order of its own: the stored text is the compact form in some order.
    const std::string stored = renderUsageTable(table);
    const std::string compact = R"({"2025-01-30":{"b":5},"2025-01-31":{"a":10,"c\"":20}})";
    EXPECT_EQ(nlohmann::json::parse(stored), nlohmann::json::parse(compact));
    EXPECT_EQ(stored.size(), compact.size()) << stored;
    EXPECT_EQ(
        renderUsageReport(table, days),
        R"({"today":{"total":30,"apps":[{"name":"c\"","secs":20},{"name":"a","secs":10}]},)"
        R"("yesterday":{"total":5,"topApp":"b"},"week":[)"
        R"({"date":"2025-01-25","total":0,"apps":[]},{"date":"2025-01-26","total":0,"apps":[]},)"
        R"({"date":"2025-01-27","total":0,"apps":[]},{"date":"2025-01-28","total":0,"apps":[]},)"
        R"({"date":"2025-01-29","total":0,"apps":[]},)"
        R"({"date":"2025-01-30","total":5,"apps":[{"name":"b","secs":5}]},)"
        R"({"date":"2025-01-31","total":30,"apps":[{"name":"c\"","secs":20},{"name":"a","secs":10}]}]})");
}

TEST(UsageReportTest, RouteAnswersTheLastSevenLocalDays) {
    TestAgent server;
    const auto doc = nlohmann::json::parse(
        bodyOf(answerOf(handleUsage, server.agent().usage, "GET", "/v1/usage")));
    const auto now = std::chrono::system_clock::now();
    ASSERT_EQ(doc["week"].size(), 7u);
    EXPECT_EQ(doc["week"][6]["date"], dayText(now, 0));
    EXPECT_EQ(doc["week"][0]["date"], dayText(now, 6));
}

TEST(UsageReportTest, TrackerAndReportsRunTogether) {
    const auto dir = freshTempDir();
    UsageStore store([&] { return dir / "usage.json"; });
    FakeDesktop source;
    UsageTracker tracker(store, source, [] { return std::string("2025-01-31"); });
    const std::string days[7] = {"2025-01-31", "a", "b", "c", "d", "e", "f"};
    std::thread sampler([&] {
        for (int i = 0; i < 240; ++i)
            tracker.sample();
    });
    for (int i = 0; i < 200; ++i)
        store.read([&](const UsageTable& t) {
            const auto doc = nlohmann::json::parse(renderUsageReport(t, days));
            EXPECT_EQ(doc["today"]["total"].get<int>() % 5, 0);
        });
    sampler.join();
    EXPECT_EQ(nlohmann::json::parse(*readFile(dir / "usage.json"))["2025-01-31"]["chrome"], 1200);
}

} // namespace
} // namespace hubora::test
