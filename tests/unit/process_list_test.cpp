// Listing and ending processes on a made-up table: which processes are off limits, how CPU
// shares, sorting and limits come out, and which process a kill chooses.
#include "support/handler_call.h"
#include "support/test_server.h"
#include "telemetry/process_list.h"
#include "telemetry/telemetry_routes.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kSelf = FakeProcessTable::kSelfId;

TEST(ProtectedNames, SystemProcessesAndTheAgentInAnyCase) {
    const std::pair<std::string_view, bool> cases[] = {{"System", true},
                                                       {"system idle process", true},
                                                       {"CSRSS.EXE", true},
                                                       {"wininit.exe", true},
                                                       {"winlogon.exe", true},
                                                       {"services.exe", true},
                                                       {"lsass.exe", true},
                                                       {"smss.exe", true},
                                                       {"svchost.exe", true},
                                                       {"Explorer.EXE", true},
                                                       {"dwm.exe", true},
                                                       {"fontdrvhost.exe", true},
                                                       {"hubora-agent.exe", true},
                                                       {"Registry", true},
                                                       {"Memory Compression", true},
                                                       {"taskhostw.exe", true},
                                                       {"hubora-agent", true},
                                                       {"svchost", false},
                                                       {"explorer.exe.bak", false},
                                                       {"chrome.exe", false},
                                                       {" system", false},
                                                       {"", false}};
    for (const auto& [name, isProtected] : cases)
        EXPECT_EQ(isProtectedName(name), isProtected) << name;
}

TEST(CpuShare, DividedByProcessorsAndClamped) {
    EXPECT_FLOAT_EQ(cpuShare(110'000'000, 220ms, 1), 50.0f);
    EXPECT_FLOAT_EQ(cpuShare(110'000'000, 220ms, 4), 12.5f);
    // More time than the window holds on all processors still reads as the whole machine.
    EXPECT_FLOAT_EQ(cpuShare(2'000'000'000, 220ms, 4), 100.0f);
    EXPECT_FLOAT_EQ(cpuShare(0, 220ms, 8), 0.0f);
    EXPECT_FLOAT_EQ(cpuShare(110'000'000, 220ms, 0), 50.0f);
}

TEST(ProcessItems, SkipsTheUntouchableAndMeasuresFromTheFirstReading) {
    const std::vector<ProcessSample> before = {
        {4, "System", 0, 1}, {100, "app.exe", 1'000'000'000, 10}, {200, "svchost.exe", 0, 20}};
    const std::vector<ProcessSample> after = {
        {0, "System Idle Process", 0, 0},    {4, "System", 0, 1},
        {100, "app.exe", 1'110'000'000, 10}, {200, "svchost.exe", 0, 20},
        {kSelf, "renamed-agent.exe", 0, 30}, {300, "", 0, 40},
        {400, "fresh.exe", 55'000'000, 50}};
    const auto items = buildItems(before, after, 220ms, 2, kSelf);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].pid, 100u);
    EXPECT_FLOAT_EQ(items[0].cpu, 25.0f);
    // Started within the window: all of its time was spent there.
    EXPECT_EQ(items[1].name, "fresh.exe");
    EXPECT_FLOAT_EQ(items[1].cpu, 12.5f);
    EXPECT_EQ(items[1].mem, 50u);
}

TEST(ProcessItems, LimitAndSortKeyParameters) {
    const std::pair<std::optional<std::string>, std::size_t> limits[] = {
        {std::nullopt, 7}, {"abc", 7}, {"-3", 7},
        {"", 7},           {"0", 1},   {"+4", 4},
        {"20", 20},        {"50", 20}, {"99999999999999999999", 7}};
    for (const auto& [text, limit] : limits)
        EXPECT_EQ(limitFrom(text), limit) << text.value_or("(none)");
    EXPECT_EQ(sortKeyFrom("cpu"), SortKey::Cpu);
    EXPECT_EQ(sortKeyFrom("CPU"), SortKey::Memory);
    EXPECT_EQ(sortKeyFrom(std::nullopt), SortKey::Memory);
}

TEST(ProcessItems, StableSortLargestFirstThenCut) {
    std::vector<ProcessItem> items = {
        {10, "a", 1.0f, 300}, {11, "b", 5.0f, 100}, {12, "c", 5.0f, 300}, {13, "d", 0.0f, 200}};
    auto byMem = items;
    sortAndCut(byMem, SortKey::Memory, 3);
    ASSERT_EQ(byMem.size(), 3u);
    EXPECT_EQ(byMem[0].pid, 10u);
    EXPECT_EQ(byMem[1].pid, 12u);
    EXPECT_EQ(byMem[2].pid, 13u);
    sortAndCut(items, SortKey::Cpu, 20);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].pid, 11u);
    EXPECT_EQ(items[1].pid, 12u);
    EXPECT_EQ(items[3].pid, 13u);
}

TEST(KillTarget, LowerCasedTrimmedWithoutExe) {
    EXPECT_EQ(killTarget("  Chrome.EXE \t"), "chrome");
    EXPECT_EQ(killTarget("a.exe.exe"), "a");
    EXPECT_EQ(killTarget(".exe"), "");
    EXPECT_EQ(killTarget(""), "");
    EXPECT_EQ(killTarget("my.exe app"), "my.exe app");
}

TEST(KillChoice, LargestWorkingSetAmongBaseNameMatches) {
    const std::vector<ProcessSample> table = {
        {10, "chrome.exe", 0, 100},    {11, "ChromeDriver.exe", 0, 500},
        {12, "chrome.exe", 0, 500},    {13, "notchrome.exe", 0, 50},
        {14, "explorer.exe", 0, 9000}, {kSelf, "chrome-agent.exe", 0, 9000},
        {15, "chrome.exe.exe", 0, 1}};
    // A tie goes to the first in the table's order.
    EXPECT_EQ(chooseByName(table, "chrome", kSelf)->pid, 11u);
    EXPECT_EQ(chooseByName(table, "chromed", kSelf)->pid, 11u);
    // ".exe" is stripped from the candidates' names before matching.
    EXPECT_FALSE(chooseByName(table, "chrome.exe", kSelf));
    EXPECT_FALSE(chooseByName(table, "explorer", kSelf));
    EXPECT_FALSE(chooseByName(table, "agent", kSelf));
}

class ProcessRoutes : public ::testing::Test {
protected:
    void SetUp() override {
        table().setProcessors(2);
        table().setMemory({{1000, 400}});
    }
    FakeProcessTable& table() { return sharedAgent().processes(); }
    std::string get(Answer (*handler)(ApiRequest&, TelemetryContext&), std::string_view target) {
        return bodyOf(answerOf(handler, sharedAgent().agent().telemetry, "GET", target));
    }
};

TEST_F(ProcessRoutes, ListingAnswer) {
    table().setReadings({{{100, "a.exe", 0, 10}, {101, "b.exe", 0, 30}, {102, "c.exe", 0, 20}},
                         {{100, "a.exe", 0, 10},
                          {101, "b.exe", 0, 30},
                          {102, "c\"q.exe", 0, 20},
                          {200, "svchost.exe", 0, 99},
                          {kSelf, "x.exe", 0, 99}}});
    EXPECT_EQ(
        get(handleProcesses, "/v1/processes?limit=2"),
        R"({"memTotal":1000,"memUsed":600,"procs":[{"pid":101,"name":"b.exe","cpu":0.0,"mem":30},{"pid":102,"name":"c\"q.exe","cpu":0.0,"mem":20}]})");
}

TEST_F(ProcessRoutes, ListingByCpuAndWithNothingToShow) {
    // The window is real here, so only the order of the shares is certain.
    table().setReadings({{{100, "idle.exe", 0, 90}, {101, "busy.exe", 0, 10}},
                         {{100, "idle.exe", 0, 90}, {101, "busy.exe", 200'000'000, 10}}});
    const std::string body = get(handleProcesses, "/v1/processes?by=cpu&limit=1");
    EXPECT_NE(body.find(R"("procs":[{"pid":101,"name":"busy.exe","cpu":)"), std::string::npos)
        << body;
    table().setReadings({});
    table().setMemory({{1000, 2000}});
    EXPECT_EQ(get(handleProcesses, "/v1/processes"), R"({"memTotal":1000,"memUsed":0,"procs":[]})");
}

TEST_F(ProcessRoutes, KillByIdStatusWords) {
    const std::vector<ProcessSample> table0 = {{4, "System", 0, 1},
                                               {100, "app.exe", 0, 1},
                                               {200, "svchost.exe", 0, 1},
                                               {kSelf, "anything.exe", 0, 1}};
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"/v1/kill", R"({"ok":false,"status":"protected"})"},
        {"/v1/kill?pid=", R"({"ok":false,"status":"protected"})"},
        {"/v1/kill?pid=abc", R"({"ok":false,"status":"protected"})"},
        {"/v1/kill?pid=4", R"({"ok":false,"status":"protected"})"},
        {"/v1/kill?pid=0", R"({"ok":false,"status":"protected"})"},
        {"/v1/kill?pid=4294967296", R"({"ok":false,"status":"protected"})"},
        {"/v1/kill?pid=200", R"({"ok":false,"status":"protected"})"},
        {"/v1/kill?pid=4242", R"({"ok":false,"status":"protected"})"},
        {"/v1/kill?pid=300", R"({"ok":false,"status":"notfound"})"},
        {"/v1/kill?pid=%2B100", R"({"ok":true,"status":"ok"})"},
    };
    for (const auto& [target, answer] : cases) {
        table().setReadings({table0});
        EXPECT_EQ(get(handleKill, target), answer) << target;
        const bool killed = answer.find("\"ok\"}") != std::string_view::npos;
        EXPECT_EQ(table().terminated(),
                  killed ? std::vector<std::uint32_t>{100} : std::vector<std::uint32_t>{})
            << target;
    }
    table().setReadings({table0});
    table().setTerminateSucceeds(false);
    EXPECT_EQ(get(handleKill, "/v1/kill?pid=100"), R"({"ok":false,"status":"failed"})");
}

TEST_F(ProcessRoutes, KillByNameTakesPrecedenceAndEndsOneProcess) {
    const std::vector<ProcessSample> table0 = {{100, "Chrome.exe", 0, 100},
                                               {101, "chrome.exe", 0, 700},
                                               {102, "chrome.exe", 0, 300},
                                               {200, "svchost.exe", 0, 9000}};
    table().setReadings({table0});
    EXPECT_EQ(get(handleKill, "/v1/kill?name=%20Chrome.EXE%20&pid=100"),
              R"({"ok":true,"name":"chrome.exe"})");
    EXPECT_EQ(table().terminated(), std::vector<std::uint32_t>{101});
    for (std::string_view target : {"/v1/kill?name=", "/v1/kill?name=.exe", "/v1/kill?name=svchost",
                                    "/v1/kill?name=firefox"}) {
        table().setReadings({table0});
        EXPECT_EQ(get(handleKill, target), R"({"ok":false,"name":""})") << target;
        EXPECT_TRUE(table().terminated().empty()) << target;
    }
    table().setReadings({table0});
    table().setTerminateSucceeds(false);
    EXPECT_EQ(get(handleKill, "/v1/kill?name=chrome"), R"({"ok":false,"name":"chrome.exe"})");
}

} // namespace
} // namespace hubora::test
