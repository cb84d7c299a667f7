// Starts the real agent binary and talks to it over loopback.
#include "platform/net.h"
#include "support/fake_upstream.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace hubora {
namespace {

using namespace std::chrono_literals;

std::uint16_t freePort() {
    auto s = net::listenLoopback(0, 1);
    return *net::localPort(*s);
}

class AgentProcess {
public:
    AgentProcess(const std::string& ports, const std::filesystem::path& dataDir,
                 std::vector<std::string> extraEnv = {}) {
        std::vector<std::string> env = {"HUBORA_PORTS=" + ports,
                                        "LOCALAPPDATA=" + dataDir.string(),
                                        "HOME=" + dataDir.string(), "PATH=/usr/bin:/bin"};
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(HUBORA_AGENT_BIN), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        EXPECT_EQ(posix_spawn(&pid_, HUBORA_AGENT_BIN, &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~AgentProcess() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = 0;
};

std::string request(std::uint16_t port, std::string_view text) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (auto s = net::connectLoopback(port)) {
            net::sendAll(*s, text);
            net::setTimeouts(*s, 5s, 5s);
            std::string out;
            char buf[4096];
            long n;
            while ((n = net::receive(*s, buf, sizeof buf)) > 0)
                out.append(buf, static_cast<std::size_t>(n));
            return out;
        }
        std::this_thread::sleep_for(50ms);
    }
    return "(no connection)";
}

class AgentProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        net::startup();
        dir_ = std::filesystem::temp_directory_path() /
               ("hubora-it-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

const std::string kNotFound = "HTTP/1.1 404 Not Found\r\n"
                              "Content-Type: application/json; charset=utf-8\r\n"
                              "Access-Control-Allow-Origin: *\r\n"
                              "Content-Length: 21\r\n"
                              "Connection: close\r\n\r\n"
                              "{\"error\":\"not found\"}";

TEST_F(AgentProcessTest, ServesOnTheFirstFreeCandidate) {
    const std::uint16_t first = freePort(), second = freePort();
    auto taken = net::listenLoopback(first, 1); // another program holds the first port
    AgentProcess agent(std::to_string(first) + "," + std::to_string(second), dir_);
    EXPECT_EQ(request(second, "GET /v1/nothing HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"), kNotFound);
}

TEST_F(AgentProcessTest, OutsideServicesAreTheConfiguredHostsWithoutProxies) {
    test::FakeUpstream upstream;
    upstream.on("/complete/search", test::FakeReply::gzipped(R"(["q",["one","two"]])"));
    const std::uint16_t port = freePort();
    AgentProcess agent(std::to_string(port), dir_,
                       {"HUBORA_UPSTREAM_SUGGEST=" + upstream.base(),
                        "http_proxy=http://127.0.0.1:1", "ALL_PROXY=http://127.0.0.1:1"});
    const std::string answer = request(port, "GET /v1/suggest?q=q HTTP/1.1\r\n\r\n");
    EXPECT_EQ(answer.substr(answer.find("\r\n\r\n") + 4), R"(["one","two"])");
    EXPECT_EQ(upstream.receivedAt("/complete/search").size(), 1u);
}

} // namespace
} // namespace hubora
