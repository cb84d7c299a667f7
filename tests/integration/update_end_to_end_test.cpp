// A whole replacement with the real agent: the running agent is the previous build, the update
// is installed for it as its update route would, the agent ends, and the script either keeps a
// new build that serves or puts the previous executable back, byte for byte, and starts it.
#include "core/paths.h"
#include "platform/file_ops.h"
#include "platform/net.h"
#include "platform/process_launcher.h"
#include "support/fake_http_client.h"
#include "support/fake_own_process.h"
#include "update/installer.h"
#include "update/sha256.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

extern char** environ;

namespace hubora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kBuildUrl = "https://updates.example/hubora-agent";

// One exchange, or nothing when nobody listens.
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
        std::this_thread::sleep_for(200ms);
    }
    return done();
}

class UpdateEndToEnd : public ::testing::Test {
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
        previous_ = *readWholeFile(HUBORA_AGENT_BIN);
        ASSERT_FALSE(writeNewFile(exe_, previous_));
        fs::permissions(exe_, fs::perms::owner_all);
        // The script starts the builds with this process's environment, as the agent's own
        // would: this agent's port and data, and an update host that is not there.
        ::setenv("HUBORA_PORTS", std::to_string(port_).c_str(), 1);
        ::setenv("LOCALAPPDATA", data_.c_str(), 1);
        ::setenv("HUBORA_UPSTREAM_UPDATE", "http://127.0.0.1:1", 1);
    }
    void TearDown() override {
        // Whichever build serves now ends.
        (void)ask(port_, "POST", "/v1/quit");
        within(30s, [&] { return !ask(port_, "GET", "/v1/agent"); });
        for (const char* name : {"HUBORA_PORTS", "LOCALAPPDATA", "HUBORA_UPSTREAM_UPDATE"})
            ::unsetenv(name);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    bool serving() {
        const auto answer = ask(port_, "GET", "/v1/agent");
        return answer && answer->find("\"version\":\"") != std::string::npos;
    }

    // The previous build runs, installs `build` as its update route would, and ends.
    void updateTo(const std::string& build) {
        char* argv[] = {const_cast<char*>("hubora-agent"), nullptr};
        pid_t agent = 0;
        const std::string exe = exe_.string();
        ASSERT_EQ(::posix_spawn(&agent, exe.c_str(), nullptr, nullptr, argv, environ), 0);
        ASSERT_TRUE(within(30s, [&] { return serving(); }));

        test::FakeHttpClient http;
        http.on(kBuildUrl, test::FakeResponse::ok(build));
        const auto launcher = createSystemLauncher();
        test::FakeOwnProcess self;
        self.setExecutablePath(pathToUtf8(exe_));
        self.setProcessId(static_cast<std::uint32_t>(agent));
        const UpdateSetup setup;
        ASSERT_EQ(
            installUpdate({http, *launcher, self, setup}, {kBuildUrl, sha256Hex(build), "0.1.2"}),
            std::nullopt);
        ASSERT_TRUE(ask(port_, "POST", "/v1/quit"));
        int status = 0;
        ::waitpid(agent, &status, 0);
    }
    bool scriptDone() { return !fs::exists(folder_ / "hubora-update.sh"); }

    fs::path root_ = fs::temp_directory_path() /
                     ("hubora-update-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path folder_ = root_ / "it's 100% Hubora";
    fs::path data_ = root_ / "data";
    fs::path exe_ = folder_ / "hubora-agent";
    std::string previous_;
    std::uint16_t port_ = 0;
};

TEST_F(UpdateEndToEnd, ANewBuildThatServesReplacesThePreviousOne) {
    // The same agent with bytes of its own at the end.
    const std::string build = previous_ + "\n# the new build\n";
    updateTo(build);
    ASSERT_TRUE(within(60s, [&] { return scriptDone(); }));
    EXPECT_EQ(readWholeFile(exe_), build);
    EXPECT_TRUE(within(30s, [&] { return serving(); }));
    for (const char* gone : {"hubora-agent.new", "hubora-agent.old", "hubora-update.version",
                             "hubora-update.ok", "hubora-update.rolledback"})
        EXPECT_FALSE(fs::exists(folder_ / gone)) << gone;
}

TEST_F(UpdateEndToEnd, ANewBuildThatExitsAtOnceIsRolledBack) {
    std::string build = "#!/bin/sh\nexit 3\n#";
    build.resize(300'000, '#');
    updateTo(build);
    // The previous build is back and serving within a minute.
    ASSERT_TRUE(within(60s, [&] { return serving(); }));
    EXPECT_EQ(readWholeFile(exe_), previous_);
    ASSERT_TRUE(within(10s, [&] { return scriptDone(); }));
    for (const char* gone : {"hubora-agent.new", "hubora-agent.old", "hubora-update.version",
                             "hubora-update.rolledback"})
        EXPECT_FALSE(fs::exists(folder_ / gone)) << gone;
    // It tells the page, whatever the update host says.
    const auto check = ask(port_, "GET", "/v1/update/check");
    ASSERT_TRUE(check);
    EXPECT_NE(check->find(R"("rolledBack":"0.1.2")"), std::string::npos) << *check;
}

} // namespace
} // namespace hubora
