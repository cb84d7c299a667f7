#include "support/test_server.h"

#include "server/listener.h"
#include "support/update_keys.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <stdexcept>

namespace hubora::test {

TestAgent::TestAgent(std::span<const Asset> assets, Upstreams upstreams,
                     std::unique_ptr<HttpClient> http, ProcessTable* processes,
                     std::vector<AllowedEndpoint> fetchAllow)
    : config_{.ports = {0},
              .vendorDomain = "hubora.app",
              .vendorDomain2 = "hubora.kr",
              .upstreams = std::move(upstreams),
              .fetchAllow = std::move(fetchAllow),
              .updatePublicKey = std::string(kTestUpdateKey)},
      dataDir_(freshTempDir() / "Hubora"), usage_([this] { return dataDir_.file("usage.json"); }),
      connectPolicy_(config_.fetchAllow),
      http_(http ? std::move(http) : createSystemHttpClient(connectPolicy_)),
      registry_([this] { return dataDir_.file("registry.json"); }), agent_{config_,
                                                                           dataDir_,
                                                                           stats_,
                                                                           tray_,
                                                                           usage_,
                                                                           assets,
                                                                           *http_,
                                                                           registry_,
                                                                           sharedLauncher(),
                                                                           exitHooks_,
                                                                           processes ? *processes
                                                                                     : processes_,
                                                                           desktop_,
                                                                           ownProcess_,
                                                                           programSources_,
                                                                           peerUser_} {
    desktop_.setTempFolder(freshTempDir());
}

TestServer::TestServer(std::span<const Asset> assets, PoolLimits limits, Upstreams upstreams,
                       std::unique_ptr<HttpClient> http, ProcessTable* processes,
                       std::vector<AllowedEndpoint> fetchAllow)
    : TestAgent(assets, std::move(upstreams), std::move(http), processes, std::move(fetchAllow)) {
    net::startup();
    auto listener = net::listenLoopback(0, 128);
    if (!listener)
        throw std::runtime_error("cannot listen");
    port_ = *net::localPort(*listener);
    connectPolicy_.setOwnPort(port_);
    agent_.server.originRules.ownPort = port_;
    startListener(std::move(*listener), agent_.server, limits);
}

TestServer& sharedServer() {
    static auto* server = new TestServer();
    return *server;
}

TestAgent& sharedAgent() {
    static auto* agent = new TestAgent();
    return *agent;
}

net::Socket connectTo(std::uint16_t port) {
    auto s = net::connectLoopback(port);
    if (!s)
        throw std::runtime_error("cannot connect");
    return std::move(*s);
}

std::string readAll(net::Socket& s, std::chrono::milliseconds timeout) {
    net::setTimeouts(s, timeout, timeout);
    std::string out;
    char buf[8192];
    long n;
    while ((n = net::receive(s, buf, sizeof buf)) > 0)
        out.append(buf, static_cast<std::size_t>(n));
    return out;
}

std::string exchange(std::uint16_t port, std::string_view request) {
    net::Socket s = connectTo(port);
    net::sendAll(s, request);
    return readAll(s);
}

std::string bodyOf(std::string_view answer) {
    const std::size_t end = answer.find("\r\n\r\n");
    return end == std::string_view::npos ? std::string() : std::string(answer.substr(end + 4));
}

std::string rawJsonAnswer(std::string_view status, std::string_view body, std::string_view origin) {
    return "HTTP/1.1 " + std::string(status) +
           "\r\nContent-Type: application/json; charset=utf-8\r\nAccess-Control-Allow-Origin: " +
           std::string(origin) + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + std::string(body);
}

std::string simpleRequest(std::string_view method, std::string_view target) {
    return std::string(method) + " " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

std::filesystem::path freshTempDir() {
    static std::atomic<int> counter{0};
    const auto dir = std::filesystem::temp_directory_path() /
                     ("hubora-test-" + std::to_string(std::random_device{}()) + "-" +
                      std::to_string(counter.fetch_add(1)));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace hubora::test

namespace {

// Sockets need the platform's start-up before any test touches them.
class NetEnvironment : public ::testing::Environment {
public:
    void SetUp() override { hubora::net::startup(); }
};

const auto* const kNetEnvironment = ::testing::AddGlobalTestEnvironment(new NetEnvironment);

} // namespace
