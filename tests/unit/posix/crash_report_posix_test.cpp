// A fatal signal leaves one line in the log and the process still dies of it.
#include "platform/crash_report.h"

#include "platform/agent_log.h"
#include "platform/files.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <regex>

namespace hubora {
namespace {

TEST(CrashReportDeathTest, AFatalSignalWritesOneLineAndStillEndsTheProcess) {
    const auto logs = test::freshTempDir() / "logs";
    AgentLog(logs).write(LogLevel::Info, "agent", "started");
    EXPECT_EXIT(
        {
            installCrashReporter(logs);
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    const auto text = readFile(logs / "agent.log");
    ASSERT_TRUE(text);
    const std::regex lines(
        R"(.* INFO agent: started\n)"
        R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}\+00:00 ERROR crash: fatal signal 6\n)");
    EXPECT_TRUE(std::regex_match(*text, lines)) << *text;
}

} // namespace
} // namespace hubora
