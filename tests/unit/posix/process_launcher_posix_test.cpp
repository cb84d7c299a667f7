// The real launcher with real child processes; the desktop opener is a script on PATH.
#include "platform/process_launcher.h"

#include "platform/files.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace hubora::test {
namespace {

using namespace std::chrono_literals;

class PosixLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        std::filesystem::create_directories(bin_);
    }
    void TearDown() override { ::setenv("PATH", savedPath_.c_str(), 1); }

    // A fake opener that records its arguments, one a line, and exits with `code`.
    void installOpener(int code) {
        const auto script = bin_ / "xdg-open";
        writeFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" +
                              record_.string() + "'\nexit " + std::to_string(code) + "\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        ::setenv("PATH", (bin_.string() + ":" + savedPath_).c_str(), 1);
    }

    std::unique_ptr<ProcessLauncher> launcher_ = createSystemLauncher();
    std::filesystem::path dir_ = freshTempDir();
    std::filesystem::path bin_ = dir_ / "bin";
    std::filesystem::path record_ = dir_ / "opened.txt";
    std::string savedPath_;
};

TEST_F(PosixLauncherTest, RunHiddenDrainsBothStreamsPastAPipeBuffer) {
    const HiddenRun run = launcher_->runHidden(
        "sh", {"-c", "head -c 300000 /dev/zero | tr '\\0' o; head -c 200000 /dev/zero | "
                     "tr '\\0' e >&2; head -c 100000 /dev/zero | tr '\\0' o; exit 3"});
    ASSERT_TRUE(run.started) << run.startError;
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, std::string(400000, 'o'));
    EXPECT_EQ(run.err, std::string(200000, 'e'));
}

TEST_F(PosixLauncherTest, ArgumentsArriveUntouchedAndMissingProgramsFailToStart) {
    const std::vector<std::string> args = {"a b",  "\"q\"", "$HOME", "; rm -rf /",
                                           "100%", "'x'",   ""};
    const HiddenRun run = launcher_->runHidden("printf", [&] {
        std::vector<std::string> all{"[%s]"};
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }());
    EXPECT_EQ(run.out, "[a b][\"q\"][$HOME][; rm -rf /][100%]['x'][]");
    const HiddenRun missing = launcher_->runHidden("no-such-program-hubora", {});
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.startError.empty());
    EXPECT_FALSE(launcher_->startProgram("no-such-program-hubora", {}));
}

TEST_F(PosixLauncherTest, StartProgramDoesNotWait) {
    const auto marker = dir_ / "started";
    const auto pid = launcher_->startProgram(
        "sh", {"-c", "sleep 0.2; printf '%s' \"$1\" > \"$2\"", "sh", "it ran", marker.string()});
    ASSERT_TRUE(pid);
    EXPECT_FALSE(std::filesystem::exists(marker));
    for (int i = 0; i < 300 && readFile(marker).value_or("") != "it ran"; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(readFile(marker), "it ran");
}

TEST_F(PosixLauncherTest, DefaultHandlerGetsTheTargetAsOneArgument) {
    installOpener(0);
    for (std::string_view target :
         {"http://127.0.0.1:8765#settings", "/tmp/it's \"a\" & b 50%.txt", "-rf"}) {
        const OpenResult result = launcher_->openWithDefaultHandler(target);
        EXPECT_TRUE(result.ok) << result.message;
    }
    EXPECT_EQ(readFile(record_),
              "http://127.0.0.1:8765#settings\n/tmp/it's \"a\" & b 50%.txt\n./-rf\n");
    installOpener(4);
    const OpenResult failed = launcher_->openWithDefaultHandler("x");
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.message, "xdg-open exited with status 4");
    ::setenv("PATH", bin_.string().c_str(), 1);
    std::filesystem::remove(bin_ / "xdg-open");
    EXPECT_FALSE(launcher_->openWithDefaultHandler("x").ok);
}

TEST_F(PosixLauncherTest, AProgramGivenByPathIsThatFileNeverOneOnThePath) {
    const auto script = [](const std::filesystem::path& file, std::string_view says) {
        writeFile(file, "#!/bin/sh\nprintf " + std::string(says) + "\n");
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    };
    script(bin_ / "tool", "from-path");
    std::filesystem::create_directories(dir_ / "checked");
    script(dir_ / "checked" / "tool", "checked");
    ::setenv("PATH", (bin_.string() + ":" + savedPath_).c_str(), 1);
    EXPECT_EQ(launcher_->runHidden((dir_ / "checked" / "tool").string(), {}).out, "checked");
    EXPECT_EQ(launcher_->runHidden("tool", {}).out, "from-path") << "bare names still search";
    const HiddenRun gone = launcher_->runHidden((dir_ / "missing" / "tool").string(), {});
    EXPECT_FALSE(gone.started);
    EXPECT_FALSE(launcher_->startProgram((dir_ / "missing" / "tool").string(), {}));
}

TEST_F(PosixLauncherTest, FocusingFindsNoWindowsAndGivesUpQuietly) {
    launcher_->setFocusSearch({.attempts = 2, .pause = 1ms});
    EXPECT_FALSE(launcher_->findProcessWindow(1));
    EXPECT_FALSE(launcher_->findWindowByClass(""));
    launcher_->focusProcessWindow(1);
    launcher_->focusWindowByClass("CabinetWClass");
    launcher_->bringWindowToFront(1);
}

} // namespace
} // namespace hubora::test
