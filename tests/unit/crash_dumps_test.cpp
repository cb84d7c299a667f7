// Crash dumps are named by their time and only the newest few are kept.
#include "platform/crash_dumps.h"

#include "platform/agent_log.h"
#include "platform/files.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(CrashDumpsTest, NamesSortByTime) {
    LogStamp stamp;
    stamp.local.tm_year = 2026 - 1900;
    stamp.local.tm_mon = 0;
    stamp.local.tm_mday = 7;
    stamp.local.tm_hour = 9;
    stamp.local.tm_min = 5;
    stamp.local.tm_sec = 3;
    EXPECT_EQ(crashDumpName(stamp), "crash-20260107-090503.dmp");
}

TEST(CrashDumpsTest, OnlyTheNewestDumpsStayAndNothingElseIsTouched) {
    const auto dir = test::freshTempDir();
    const char* names[] = {"crash-20261201-000000.dmp",
                           "crash-20261217-120000.dmp",
                           "crash-20261105-235959.dmp",
                           "crash-20261217-120001.dmp",
                           "crash-20261216-080000.dmp",
                           "agent.log",
                           "crash-notes.txt"};
    for (const char* name : names)
        writeFile(dir / name, "x");
    std::filesystem::create_directory(dir / "crash-20200101-000000.dmp");

    pruneCrashDumps(dir, kKeptCrashDumps);
    for (const char* kept :
         {"crash-20261217-120001.dmp", "crash-20261217-120000.dmp", "crash-20261216-080000.dmp",
          "agent.log", "crash-notes.txt", "crash-20200101-000000.dmp"})
        EXPECT_TRUE(std::filesystem::exists(dir / kept)) << kept;
    for (const char* gone : {"crash-20261201-000000.dmp", "crash-20261105-235959.dmp"})
        EXPECT_FALSE(std::filesystem::exists(dir / gone)) << gone;
}

} // namespace
} // namespace hubora
