// A whole update on a desktop (Wine under Xvfb, where the agent's tray works): the running
// agent installs a new build and ends, and cmd's script either keeps a new build that serves or
// puts the previous executable back, byte for byte, and starts it.
#include "core/paths.h"
#include "platform/env.h"
#include "platform/file_ops.h"
#include "platform/net.h"
#include "platform/process_launcher.h"
#include "update/sha256.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace hubora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::optional<std::string> ask(std::uint16_t port, std::string_view method,
                               std::string_view target) {
    auto s = net::connectLoopback(port);
    if (!s)
        return std::nullopt;
    net::sendAll(*s, std::string(method) + " " + std::string(target) +
                         " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    net::setTimeouts(*s, 10s, 10s);
    std::string out;
    char buf[4096];
    long n;
    while ((n = net::receive(*s, buf, sizeof buf)) > 0)
        out.append(buf, static_cast<std::size_t>(n));
    return out;
}

bool within(std::chrono::seconds limit, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (done())
            return true;
        std::this_thread::sleep_for(250ms);
    }
    return done();
}

class UpdateOnADesktop : public ::testing::Test {
protected:
    void SetUp() override {
        net::startup();
        auto listener = net::listenLoopback(0, 1);
        port_ = *net::localPort(*listener);
        listener.reset();
        fs::create_directories(folder_);
        fs::create_directories(data_ / "Hubora");
        ASSERT_FALSE(writeNewFile(data_ / "Hubora" / "autostart_init", "1"));
        ASSERT_FALSE(writeNewFile(data_ / "Hubora" / "first_run_done", "1"));
        const fs::path probe = pathFromUtf8(*executablePath()).parent_path() / "update_probe.exe";
        previous_ = readWholeFile(probe).value_or("");
        ASSERT_FALSE(previous_.empty()) << probe;
        ASSERT_FALSE(writeNewFile(exe_, previous_));
        // Every build the script starts inherits this: the test's port and profile, and an
        // update host that is not there.
        ::SetEnvironmentVariableW(L"HUBORA_PORTS", std::to_wstring(port_).c_str());
        ::SetEnvironmentVariableW(L"LOCALAPPDATA", data_.wstring().c_str());
        ::SetEnvironmentVariableW(L"HUBORA_UPSTREAM_UPDATE", L"http://127.0.0.1:1");
    }
    void TearDown() override {
        (void)ask(port_, "POST", "/v1/quit");
        within(30s, [&] { return !ask(port_, "GET", "/v1/agent"); });
        for (const wchar_t* name : {L"HUBORA_PORTS", L"LOCALAPPDATA", L"HUBORA_UPSTREAM_UPDATE"})
            ::SetEnvironmentVariableW(name, nullptr);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    bool serving() {
        const auto answer = ask(port_, "GET", "/v1/agent");
        return answer && answer->find("\"version\":\"") != std::string::npos;
    }

    // The previous build runs as the agent, installs `build` as its update route would, and
    // ends.
    void updateTo(const std::string& build) {
        const auto launcher = createSystemLauncher();
        ASSERT_TRUE(launcher->startProgram(pathToUtf8(exe_), {}));
        ASSERT_TRUE(within(60s, [&] { return serving(); }));
        const fs::path source = root_ / "build.bin";
        ASSERT_FALSE(writeNewFile(source, build));
        // The installing process is a second copy of the previous build beside it: the agent's
        // update route runs in the agent, which then ends.
        ASSERT_TRUE(launcher->startProgram(
            pathToUtf8(exe_), {"install", pathToUtf8(source), sha256Hex(build), "30"}));
        ASSERT_TRUE(within(60s, [&] { return fs::exists(folder_ / "install-result.txt"); }));
        ASSERT_EQ(readWholeFile(folder_ / "install-result.txt"), "ok");
        ASSERT_TRUE(ask(port_, "POST", "/v1/quit"));
    }
    bool scriptDone() { return !fs::exists(folder_ / "hubora-update.bat"); }

    fs::path root_ = fs::temp_directory_path() /
                     ("hubora-update-" + std::to_string(::GetCurrentProcessId()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path folder_ = root_ / "Hubora (x86) & co";
    fs::path data_ = root_ / "data";
    fs::path exe_ = folder_ / "hubora-agent.exe";
    std::string previous_;
    std::uint16_t port_ = 0;
};

TEST_F(UpdateOnADesktop, ANewBuildThatServesReplacesThePreviousOne) {
    const std::string build = previous_ + "new build";
    updateTo(build);
    ASSERT_TRUE(within(90s, [&] { return scriptDone(); }));
    EXPECT_EQ(readWholeFile(exe_), build);
    EXPECT_TRUE(within(30s, [&] { return serving(); }));
    EXPECT_EQ(readWholeFile(folder_ / "started.txt"), "old\nnew\n");
    for (const char* gone : {"hubora-agent.new.exe", "hubora-agent.old.exe",
                             "hubora-update.version", "hubora-update.ok"})
        EXPECT_FALSE(fs::exists(folder_ / gone)) << gone;
}

TEST_F(UpdateOnADesktop, ANewBuildThatExitsAtOnceIsRolledBack) {
    updateTo(previous_ + "exits at once");
    // The previous build is back and serving within a minute.
    ASSERT_TRUE(within(60s, [&] { return serving() && scriptDone(); }));
    EXPECT_EQ(readWholeFile(exe_), previous_);
    EXPECT_EQ(readWholeFile(folder_ / "started.txt"), "old\nexits\nold\n");
    for (const char* gone : {"hubora-agent.new.exe", "hubora-agent.old.exe",
                             "hubora-update.version", "hubora-update.rolledback"})
        EXPECT_FALSE(fs::exists(folder_ / gone)) << gone;
    const auto check = ask(port_, "GET", "/v1/update/check");
    ASSERT_TRUE(check);
    EXPECT_NE(check->find(R"("rolledBack":"0.1.2")"), std::string::npos) << *check;
}

} // namespace
} // namespace hubora
