#pragma once
// An agent built from fakes, for handlers called directly, and an agent server on a free
// loopback port, driven with raw sockets.

#include "agent/agent.h"
#include "platform/json_file_registry.h"
#include "platform/net.h"
#include "server/listener.h"
#include "support/fake_launcher.h"
#include "support/fake_own_process.h"
#include "support/fake_peer_user.h"
#include "support/fake_program_sources.h"
#include "support/fake_system.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace hubora::test {

class TestAgent {
public:
    // Outbound requests go to `upstreams` through `http`, by default the platform's real client
    // under a policy that exempts `fetchAllow`. Processes come from `processes` when given, else
    // from the fake table.
    explicit TestAgent(std::span<const Asset> assets = {}, Upstreams upstreams = {},
                       std::unique_ptr<HttpClient> http = nullptr,
                       ProcessTable* processes = nullptr,
                       std::vector<AllowedEndpoint> fetchAllow = {});
    Agent& agent() { return agent_; }
    const DataDir& dataDir() const { return dataDir_; }
    // The registry stand-in, in the server's own data folder.
    JsonFileRegistry& registry() { return registry_; }
    // The launcher is shared by every server (see fake_launcher.h).
    FakeLauncher& launcher() { return sharedLauncher(); }
    TrayEventSender& tray() { return tray_; }
    UsageStore& usage() { return usage_; }
    FakeProcessTable& processes() { return processes_; }
    // Its temporary folder starts out as an empty folder of its own.
    FakeDesktop& desktop() { return desktop_; }
    // Its executable path is unset until a test gives one.
    FakeOwnProcess& ownProcess() { return ownProcess_; }
    // No folder variable is set until a test sets one.
    FakeProgramSources& programSources() { return programSources_; }
    // Every peer is the agent's own user until a test says otherwise.
    FakePeerUser& peerUser() { return peerUser_; }

protected:
    AgentConfig config_;
    DataDir dataDir_;
    StatsHub stats_;
    TrayEventSender tray_;
    UsageStore usage_;
    ConnectPolicy connectPolicy_;
    std::unique_ptr<HttpClient> http_;
    JsonFileRegistry registry_;
    ExitHooks exitHooks_;
    FakeProcessTable processes_;
    FakeDesktop desktop_;
    FakeOwnProcess ownProcess_;
    FakeProgramSources programSources_;
    FakePeerUser peerUser_;
    Agent agent_;
};

// The agent behind a listener of its own; outbound requests never reach the server's own port.
class TestServer : public TestAgent {
public:
    explicit TestServer(std::span<const Asset> assets = {}, PoolLimits limits = {},
                        Upstreams upstreams = {}, std::unique_ptr<HttpClient> http = nullptr,
                        ProcessTable* processes = nullptr,
                        std::vector<AllowedEndpoint> fetchAllow = {});
    std::uint16_t port() const { return port_; }

private:
    std::uint16_t port_ = 0;
};

// A server that lives for the rest of the test run (its workers never end).
TestServer& sharedServer();
// An agent for handlers called directly, living for the rest of the test run.
TestAgent& sharedAgent();

net::Socket connectTo(std::uint16_t port);
// Reads until the peer closes (or the time-out passes).
std::string readAll(net::Socket& s, std::chrono::milliseconds timeout = std::chrono::seconds(30));
// Sends the request bytes, then reads the whole answer.
std::string exchange(std::uint16_t port, std::string_view request);
// The body of a raw answer (what follows the empty line).
std::string bodyOf(std::string_view answer);
// The exact bytes of a JSON answer.
std::string rawJsonAnswer(std::string_view status, std::string_view body,
                          std::string_view origin = "*");
// A request line for the path with an empty head, as a non-browser client sends it.
std::string simpleRequest(std::string_view method, std::string_view target);
// A fresh, empty folder under the system's temporary folder.
std::filesystem::path freshTempDir();

} // namespace hubora::test
