// Refusals in floods make one line a minute, never one per request.
#include "platform/log_tally.h"

#include <gtest/gtest.h>

#include <vector>

namespace hubora {
namespace {

using namespace std::chrono_literals;

TEST(LogTallyTest, CountsEventsIntoOneLineAPeriod) {
    auto now = std::chrono::steady_clock::time_point{} + 1000s;
    std::vector<std::string> lines;
    LogTally tally(
        "server", "foreign-origin requests refused",
        [&](std::string_view part, std::string_view message) {
            lines.push_back(std::string(part) + ": " + std::string(message));
        },
        [&] { return now; });
    for (int i = 0; i < 500; ++i) {
        tally.add();
        now += 100ms;
    }
    // 500 events over 50 s: still within the first minute.
    EXPECT_TRUE(lines.empty());
    now += 10s;
    tally.add();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "server: 501 foreign-origin requests refused in the last 60 s");
    // A new period starts with the next event, however long the agent was quiet.
    now += 1h;
    tally.add();
    EXPECT_EQ(lines.size(), 1u);
    now += 61s;
    tally.add();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "server: 2 foreign-origin requests refused in the last 61 s");
}

} // namespace
} // namespace hubora
