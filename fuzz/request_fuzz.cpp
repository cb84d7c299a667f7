// Whole requests through the server's own connection code, up to the answer bytes: the head
// parser, the origin and host checks, the route table and every handler behind it. The agent is
// built from fakes (no program is started, no outbound request leaves the process) over a data
// folder of its own; the bytes travel over a real loopback connection so loopback-only routes
// are reached too.
#include "agent/agent.h"
#include "platform/json_file_registry.h"
#include "platform/net.h"
#include "server/connection.h"
#include "support/fake_launcher.h"
#include "support/fake_own_process.h"
#include "support/fake_peer_user.h"
#include "support/fake_program_sources.h"
#include "support/fake_system.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace hubora {
namespace {

// Every outbound request fails at once, as with no network.
class NoNetwork final : public HttpClient {
protected:
    UpstreamResult transfer(const OutboundRequest&,
                            std::chrono::steady_clock::time_point) override {
        UpstreamResult result;
        result.failure = "no network";
        return result;
    }
};

std::filesystem::path freshDataDir() {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("hubora-request-fuzz-" + std::to_string(::getpid())) / "Hubora";
    std::filesystem::remove_all(dir.parent_path());
    std::filesystem::create_directories(dir);
    return dir;
}

struct FuzzAgent {
    AgentConfig config{.ports = {0},
                       .vendorDomain = "hubora.app",
                       .vendorDomain2 = "hubora.kr",
                       .upstreams = {},
                       .fetchAllow = {},
                       // Lets the corpus's pages past the origin check, whatever port is free.
                       .devOrigins = {"http://localhost:5173"},
                       .updatePublicKey = {}};
    DataDir dataDir{freshDataDir()};
    StatsHub stats;
    TrayEventSender tray;
    UsageStore usage{[this] { return dataDir.file("usage.json"); }};
    NoNetwork http;
    JsonFileRegistry registry{[this] { return dataDir.file("registry.json"); }};
    test::FakeLauncher launcher;
    ExitHooks exitHooks;
    // Ending processes and clean-up only reach these fakes; clean-up empties a folder of its own.
    test::FakeProcessTable processes;
    test::FakeDesktop desktop;
    // Updates and the program routes never reach the real executable or the user's folders.
    test::FakeOwnProcess ownProcess;
    test::FakeProgramSources programSources;
    // Every peer is the agent's own user, so requests reach the routes behind the user check.
    test::FakePeerUser peers;
    Agent agent{config,    dataDir, stats,      tray,           usage,
                {},        http,    registry,   launcher,       exitHooks,
                processes, desktop, ownProcess, programSources, peers};
    net::Socket listener;

    FuzzAgent() {
        net::startup();
        desktop.setTempFolder(dataDir.path().parent_path() / "temp");
        listener = std::move(*net::listenLoopback(0, 16));
    }
};

FuzzAgent& fuzzAgent() {
    static auto* agent = new FuzzAgent();
    return *agent;
}

std::string readToEnd(const net::Socket& s) {
    std::string out;
    char buf[16384];
    long n;
    while ((n = net::receive(s, buf, sizeof buf)) > 0)
        out.append(buf, static_cast<std::size_t>(n));
    return out;
}

// An answer is a status line, a head ending in an empty line and exactly the announced body.
bool wellFormed(std::string_view answer) {
    if (answer.empty())
        return true; // a connection may end unanswered (nothing arrived)
    const std::size_t end = answer.find("\r\n\r\n");
    if (!answer.starts_with("HTTP/1.1 ") || end == std::string_view::npos)
        return false;
    const std::string_view head = answer.substr(0, end);
    const std::size_t at = head.find("\r\nContent-Length: ");
    if (at == std::string_view::npos)
        return head.starts_with("HTTP/1.1 204 ");
    const std::size_t length = std::strtoull(head.data() + at + 18, nullptr, 10);
    return answer.size() - end - 4 == length;
}

} // namespace
} // namespace hubora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hubora;
    const std::string_view request(reinterpret_cast<const char*>(data), size);
    // A statistics stream keeps its connection for as long as the client stays; the handshake
    // has a target of its own.
    if (request.starts_with("GET /v1/stats"))
        return 0;
    FuzzAgent& fa = fuzzAgent();
    auto client = net::connectLoopback(*net::localPort(fa.listener));
    auto server = net::accept(fa.listener);
    if (!client || !server)
        return 0;
    net::setTimeouts(*client, std::chrono::seconds(5), std::chrono::seconds(5));
    std::string answer;
    std::thread reader([&] { answer = readToEnd(*client); });
    std::thread writer([&] {
        net::sendAll(*client, request);
        net::shutdownSend(*client);
    });
    const ConnectionTimeouts timeouts{std::chrono::milliseconds(2000),
                                      std::chrono::milliseconds(2000),
                                      std::chrono::milliseconds(2000)};
    net::setTimeouts(*server, timeouts.head, timeouts.send);
    (void)serveConnection(net::connectionOf(std::move(*server)), fa.agent.server, timeouts);
    writer.join();
    reader.join();
    if (!wellFormed(answer))
        __builtin_trap();
    return 0;
}
