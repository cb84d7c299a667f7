// The Windows launcher with real child processes, and the command-line rules checked against
// the system's own splitter.
#include "platform/command_line.h"
#include "platform/process_launcher.h"
#include "platform/win32/wide.h"

#include <gtest/gtest.h>

#include <windows.h>

// After windows.h, which it needs.
#include <shellapi.h>

namespace hubora {
namespace {

TEST(Win32CommandLineTest, SystemSplitterGetsEveryArgumentBack) {
    const std::vector<std::string> args = {"plain",
                                           "",
                                           "two words",
                                           "say \"hi\"",
                                           "C:\\dir with space\\",
                                           "a\\\"b",
                                           "\\\\srv\\x y\\",
                                           "100% & 'odd' | <x> ^",
                                           "한글 인수"};
    const std::wstring line = toWide(*windowsCommandLine("C:\\Program Files\\p.exe", args));
    int count = 0;
    wchar_t** split = ::CommandLineToArgvW(line.c_str(), &count);
    ASSERT_NE(split, nullptr);
    ASSERT_EQ(count, static_cast<int>(args.size()) + 1);
    EXPECT_EQ(fromWide(split[0]), "C:\\Program Files\\p.exe");
    for (std::size_t i = 0; i < args.size(); ++i)
        EXPECT_EQ(fromWide(split[i + 1]), args[i]) << i;
    ::LocalFree(split);
}

TEST(Win32LauncherTest, RunHiddenCollectsBothStreamsAndTheExitCode) {
    auto launcher = createSystemLauncher();
    const HiddenRun run = launcher->runHidden("cmd", {"/c", "echo out& echo err 1>&2& exit 3"});
    ASSERT_TRUE(run.started) << run.startError;
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "out\r\n");
    EXPECT_EQ(run.err, "err \r\n");
    const HiddenRun missing = launcher->runHidden("C:\\no\\such\\program.exe", {});
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.startError.empty());
}

// The shell's open action is left to the agent-level checks: under Wine it starts a desktop
// process that outlives the test and would stand in front for every test after it.
TEST(Win32LauncherTest, StartProgramDoesNotWait) {
    auto launcher = createSystemLauncher();
    EXPECT_TRUE(launcher->startProgram("cmd", {"/c", "exit"}));
    EXPECT_FALSE(launcher->startProgram("C:\\no\\such\\program.exe", {}));
}

} // namespace
} // namespace hubora
