// The replacement for real: a stand-in agent installs its update and ends, and cmd runs the
// script it wrote, which swaps the new build in and starts it.
#include "core/paths.h"
#include "platform/env.h"
#include "platform/file_ops.h"
#include "platform/process_launcher.h"
#include "support/test_server.h"
#include "update/sha256.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace hubora::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 300; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return done();
}

TEST(UpdateReplacement, CmdSwapsTheExecutableAndStartsTheNewBuild) {
    const fs::path probe = pathFromUtf8(*executablePath()).parent_path() / "update_probe.exe";
    ASSERT_TRUE(fs::exists(probe)) << probe;
    const fs::path root = freshTempDir();
    // cmd must take this folder literally: spaces, parentheses and "&". ("%" is written doubled,
    // which Windows reads back as one; Wine's cmd expands the text "%~f0" yields once more, so
    // under Wine a script in a folder with "%" could not delete itself.)
    const fs::path folder = root / pathFromUtf8("Hubora (x86) & co");
    fs::create_directories(folder);
    const fs::path exe = folder / "hubora-agent.exe";
    fs::copy_file(probe, exe);
    // The new build is the same program with bytes of its own at the end.
    std::string build = *readWholeFile(probe) + "new build";
    build.resize(std::max<std::size_t>(build.size(), 200'000), '#');
    const fs::path source = root / "build.bin";
    ASSERT_FALSE(writeNewFile(source, build));

    const auto launcher = createSystemLauncher();
    ASSERT_TRUE(
        launcher->startProgram(pathToUtf8(exe), {"install", pathToUtf8(source), sha256Hex(build)}));
    ASSERT_TRUE(waitFor([&] { return fs::exists(folder / "install-result.txt"); }));
    EXPECT_EQ(readWholeFile(folder / "install-result.txt"), "ok");
    ASSERT_TRUE(waitFor([&] { return fs::exists(folder / "started.txt"); }));
    EXPECT_EQ(readWholeFile(exe), build);
    EXPECT_EQ(readWholeFile(folder / "started.txt"), "started\n");
    EXPECT_FALSE(fs::exists(folder / "hubora-agent.new.exe"));
    EXPECT_TRUE(waitFor([&] { return !fs::exists(folder / "hubora-update.bat"); }));
}

} // namespace
} // namespace hubora::test
