// The agent's log: its line format, its bound, and that it never stands in the agent's way.
#include "platform/agent_log.h"

#include "platform/files.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <regex>

namespace hubora {
namespace {

LogStamp stampAt(int offsetMinutes) {
    LogStamp stamp;
    stamp.local.tm_year = 2026 - 1900;
    stamp.local.tm_mon = 11;
    stamp.local.tm_mday = 17;
    stamp.local.tm_hour = 9;
    stamp.local.tm_min = 5;
    stamp.local.tm_sec = 3;
    stamp.millis = 7;
    stamp.offsetMinutes = offsetMinutes;
    return stamp;
}

TEST(AgentLogTest, LinesCarryLocalTimeWithOffsetLevelPartAndMessage) {
    const struct {
        int offset;
        LogLevel level;
        std::string_view part;
        std::string_view message;
        std::string_view line;
    } cases[] = {
        {540, LogLevel::Info, "agent", "started",
         "2026-12-17T09:05:03.007+09:00 INFO agent: started\n"},
        {0, LogLevel::Warning, "tray", "icon refused",
         "2026-12-17T09:05:03.007+00:00 WARN tray: icon refused\n"},
        {-210, LogLevel::Error, "gateway", "x", "2026-12-17T09:05:03.007-03:30 ERROR gateway: x\n"},
        // A text with line breaks cannot forge a line of its own.
        {0, LogLevel::Info, "a\nb", "one\r\nINFO agent: two\x7f",
         "2026-12-17T09:05:03.007+00:00 INFO a b: one  INFO agent: two \n"},
        {0, LogLevel::Info, "agent", "데이터 폴더",
         "2026-12-17T09:05:03.007+00:00 INFO agent: 데이터 폴더\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatLogLine(stampAt(c.offset), c.level, c.part, c.message), c.line);
}

TEST(AgentLogTest, WrittenLineHasTheFormatAndTheFileIsPrivate) {
    const auto dir = test::freshTempDir() / "logs";
    AgentLog log(dir);
    log.write(LogLevel::Info, "agent", "started");
    const auto text = readFile(dir / "agent.log");
    ASSERT_TRUE(text);
    const std::regex line(
        R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d INFO agent: started\n)");
    EXPECT_TRUE(std::regex_match(*text, line)) << *text;
}

TEST(AgentLogTest, MovesToTheOlderFileAtItsBoundAndKeepsOnlyOne) {
    const auto dir = test::freshTempDir() / "logs";
    constexpr std::uintmax_t kBound = 1000;
    AgentLog log(dir, kBound);
    const std::string message(60, 'x');
    const std::size_t lineSize = formatLogLine(stampAt(0), LogLevel::Info, "p", message).size();
    const std::size_t perFile = kBound / lineSize;
    for (std::size_t i = 0; i < perFile; ++i)
        log.write(LogLevel::Info, "p", message);
    EXPECT_FALSE(std::filesystem::exists(dir / "agent.1.log"));
    EXPECT_EQ(std::filesystem::file_size(dir / "agent.log"), perFile * lineSize);

    log.write(LogLevel::Info, "p", "first of the new file");
    EXPECT_EQ(std::filesystem::file_size(dir / "agent.1.log"), perFile * lineSize);
    EXPECT_NE(readFile(dir / "agent.log")->find("first of the new file"), std::string::npos);

    for (std::size_t i = 0; i < 3 * perFile; ++i)
        log.write(LogLevel::Info, "p", message);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        ++files;
        EXPECT_LE(entry.file_size(), kBound) << entry.path();
    }
    EXPECT_EQ(files, 2u);
}

TEST(AgentLogTest, AnUnwritableFolderDropsLinesQuietly) {
    const auto dir = test::freshTempDir();
    writeFile(dir / "logs", "a file where the folder would be");
    AgentLog log(dir / "logs");
    log.write(LogLevel::Error, "agent", "nowhere to go");
    log.writeIfFree(LogLevel::Error, "agent", "nor here");
    EXPECT_EQ(readFile(dir / "logs"), "a file where the folder would be");
}

TEST(AgentLogTest, RouteScopesNest) {
    EXPECT_EQ(currentLogRoute(), "-");
    {
        LogRouteScope outer("/v1/feed");
        EXPECT_EQ(currentLogRoute(), "/v1/feed");
        {
            LogRouteScope inner("/v1/calendar");
            EXPECT_EQ(currentLogRoute(), "/v1/calendar");
        }
        EXPECT_EQ(currentLogRoute(), "/v1/feed");
    }
    EXPECT_EQ(currentLogRoute(), "-");
}

} // namespace
} // namespace hubora
