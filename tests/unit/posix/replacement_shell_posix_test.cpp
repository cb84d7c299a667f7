// The shell replacement script run for real with stand-in builds: it swaps in a build that
// comes up, puts the previous one back when the new one exits or hangs, and gives up without
// touching anything while the agent does not end.
#include "core/paths.h"
#include "platform/file_ops.h"
#include "platform/process_launcher.h"
#include "support/test_server.h"
#include "update/replacement_script.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace hubora::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Stand-in builds: each leaves its name in started.txt beside itself when it runs.
std::string standIn(std::string_view name, std::string_view then) {
    return "#!/bin/sh\necho " + std::string(name) + " >> \"${0%/*}/started.txt\"\n" +
           std::string(then) + "\n";
}
const std::string kOld = standIn("old", "exit 0");
// A healthy build leaves the mark and keeps running a while, as an agent would.
const std::string kHealthy = standIn("new", ": > \"${0%/*}/hubora-update.ok\"; sleep 3");
const std::string kExitsAtOnce = standIn("new", "exit 3");
const std::string kHangs = standIn("new", "exec sleep 60");

// The id of a process that has ended: the agent, once it has let go.
std::uint32_t endedAgent() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return static_cast<std::uint32_t>(child);
}

class ReplacementShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder_);
        write("hubora-agent", kOld);
        write("hubora-update.version", "0.1.2");
    }
    void write(std::string_view name, const std::string& bytes) {
        const fs::path path = folder_ / pathFromUtf8(name);
        ASSERT_FALSE(writeNewFile(path, bytes));
        fs::permissions(path, fs::perms::owner_all);
    }
    // Runs the script and waits until it has deleted itself.
    void run(std::uint32_t agent, ScriptLimits limits) {
        const fs::path script = folder_ / "hubora-update.sh";
        write("hubora-update.sh",
              replacementScript(ScriptKind::Shell,
                                {pathToUtf8(folder_), "hubora-agent", agent, limits}));
        ASSERT_TRUE(createSystemLauncher()->startScript(script).ok);
        for (int i = 0; i < 600 && fs::exists(script); ++i)
            std::this_thread::sleep_for(100ms);
        ASSERT_FALSE(fs::exists(script));
    }
    std::string read(std::string_view name) {
        return readWholeFile(folder_ / pathFromUtf8(name)).value_or("(missing)");
    }
    bool has(std::string_view name) { return fs::exists(folder_ / pathFromUtf8(name)); }
    // The started builds, once the last one has had time to write its line.
    std::string started(std::string_view expected) {
        for (int i = 0; i < 50 && read("started.txt") != expected; ++i)
            std::this_thread::sleep_for(100ms);
        return read("started.txt");
    }

    fs::path folder_ = freshTempDir() / "it's 100% Hubora";
};

TEST_F(ReplacementShellTest, AHealthyBuildStaysAndThePreviousOneIsDropped) {
    write("hubora-agent.new", kHealthy);
    run(endedAgent(), {});
    EXPECT_EQ(read("hubora-agent"), kHealthy);
    EXPECT_EQ(started("new\n"), "new\n");
    for (const char* gone : {"hubora-agent.new", "hubora-agent.old", "hubora-update.version",
                             "hubora-update.ok", "hubora-update.rolledback"})
        EXPECT_FALSE(has(gone)) << gone;
}

TEST_F(ReplacementShellTest, ABuildThatDoesNotComeUpIsRolledBack) {
    const struct {
        const char* what;
        const std::string& build;
    } cases[] = {{"exits at once", kExitsAtOnce}, {"hangs", kHangs}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        fs::remove(folder_ / "started.txt", ignored);
        fs::remove(folder_ / "hubora-update.rolledback", ignored);
        write("hubora-update.version", "0.1.2");
        write("hubora-agent.new", c.build);
        run(endedAgent(), {.healthySeconds = 2, .unlockSeconds = 120});
        EXPECT_EQ(read("hubora-agent"), kOld);
        EXPECT_EQ(started("new\nold\n"), "new\nold\n");
        EXPECT_EQ(read("hubora-update.rolledback"), "0.1.2");
        for (const char* gone : {"hubora-agent.new", "hubora-agent.old", "hubora-update.version"})
            EXPECT_FALSE(has(gone)) << gone;
    }
}

TEST_F(ReplacementShellTest, AnAgentThatDoesNotEndKeepsItsBuild) {
    write("hubora-agent.new", kHealthy);
    // This test's own process stands for an agent that never lets go.
    run(static_cast<std::uint32_t>(::getpid()), {.healthySeconds = 30, .unlockSeconds = 2});
    EXPECT_EQ(read("hubora-agent"), kOld);
    EXPECT_FALSE(has("started.txt"));
    for (const char* gone : {"hubora-agent.new", "hubora-agent.old", "hubora-update.version"})
        EXPECT_FALSE(has(gone)) << gone;
}

} // namespace
} // namespace hubora::test
