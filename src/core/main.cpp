#include "core/main.h"

#include "core/agent.h"
#include "platform/event_loop.h"
#include "platform/http_client.h"
#include "platform/net.h"
#include "server/listener.h"
#include "usage/usage_tracker.h"

#include <optional>
#include <utility>

namespace hubora {
namespace {

constexpr int kListenBacklog = 128;

struct BoundListener {
    net::Socket socket;
    std::uint16_t port;
};

// The first candidate that binds wins; a port that cannot be read back counts as a failure.
std::optional<BoundListener> bindFirstFree(const std::vector<std::uint16_t>& ports) {
    for (const std::uint16_t candidate : ports) {
        auto socket = net::listenLoopback(candidate, kListenBacklog);
        if (!socket)
            continue;
        if (auto port = net::localPort(*socket))
            return BoundListener{std::move(*socket), *port};
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> handleUserEvent(Agent& agent, std::uint8_t event) {
    if (event == kEndAgent) {
        // Counted foreground time since the last save would be lost otherwise.
        agent.usage.saveIfLoaded();
        return 0;
    }
    return std::nullopt;
}

} // namespace

int runAgent(const std::function<void(std::uint16_t)>& onListening) {
    net::startup();
    // Everything shared lives for the whole process: threads are never joined.
    static const AgentConfig config = loadConfig();
    static const DataDir dataDir = DataDir::fromEnvironment();
    static StatsHub stats;
    static TrayEventSender tray;
    static UsageStore usage([] { return dataDir.file("usage.json"); });
    static const auto http = makeHttpClient();
    static Gateway gateway{*http};
    static Agent agent{config, dataDir, OriginRules{config.vendorDomain, config.vendorDomain2},
                       stats,  tray,    usage,
                       assetTable(), gateway};

    std::uint16_t agentPort = config.ports.front();
    if (auto bound = bindFirstFree(config.ports)) {
        agentPort = bound->port;
        startListener(std::move(bound->socket), agent);
        if (onListening)
            onListening(agentPort);
    }
    (void)agentPort;

    startUsageTracker(usage);

    auto loop = createEventLoop();
    if (!loop)
        return 1;
    tray.store([l = loop.get()](std::uint8_t event) { return l->post(event); });
    return loop->run([](std::uint8_t event) { return handleUserEvent(agent, event); });
}

} // namespace hubora
