// The replacement for real: a stand-in agent installs its update and ends, and cmd runs the
// script it wrote, which swaps the new build in, starts it, and keeps it once it serves.
#include "core/paths.h"
#include "platform/env.h"
#include "platform/file_ops.h"
#include "platform/net.h"
#include "platform/process_launcher.h"
#include "support/test_server.h"
#include "update/sha256.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace hubora::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 600; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return done();
}

TEST(UpdateReplacement, CmdSwapsTheExecutableAndKeepsTheNewBuildOnceItServes) {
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
    ASSERT_GE(build.size(), 200'000u);
    const fs::path source = root / "build.bin";
    ASSERT_FALSE(writeNewFile(source, build));
    // The new build runs as the agent: on a port of its own, in a profile past its first start.
    // Without a display its tray fails after it has started serving, so it ends by itself.
    const fs::path data = root / "data";
    fs::create_directories(data / "Hubora");
    ASSERT_FALSE(writeNewFile(data / "Hubora" / "autostart_init", "1"));
    ASSERT_FALSE(writeNewFile(data / "Hubora" / "first_run_done", "1"));
    auto listener = net::listenLoopback(0, 1);
    const std::wstring port = std::to_wstring(*net::localPort(*listener));
    listener.reset();
    ::SetEnvironmentVariableW(L"HUBORA_PORTS", port.c_str());
    ::SetEnvironmentVariableW(L"LOCALAPPDATA", data.wstring().c_str());

    const auto launcher = createSystemLauncher();
    ASSERT_TRUE(launcher->startProgram(pathToUtf8(exe),
                                       {"install", pathToUtf8(source), sha256Hex(build), "30"}));
    ASSERT_TRUE(waitFor([&] { return fs::exists(folder / "install-result.txt"); }));
    EXPECT_EQ(readWholeFile(folder / "install-result.txt"), "ok");
    ASSERT_TRUE(waitFor([&] { return !fs::exists(folder / "hubora-update.bat"); }));
    EXPECT_EQ(readWholeFile(exe), build);
    EXPECT_EQ(readWholeFile(folder / "started.txt"), "new\n");
    for (const char* gone :
         {"hubora-agent.new.exe", "hubora-agent.old.exe", "hubora-update.version",
          "hubora-update.ok", "hubora-update.rolledback"})
        EXPECT_FALSE(fs::exists(folder / gone)) << gone;
    ::SetEnvironmentVariableW(L"HUBORA_PORTS", nullptr);
    ::SetEnvironmentVariableW(L"LOCALAPPDATA", nullptr);
}

} // namespace
} // namespace hubora::test
