#include "platform/entry_point.h"

#include "agent/agent.h"
#include "agent/first_start.h"
#include "agent/tray_jobs.h"
#include "core/agent_version.h"
#include "core/paths.h"
#include "core/thread_start.h"
#include "platform/agent_log.h"
#include "platform/crash_report.h"
#include "platform/files.h"
#include "platform/free_memory.h"
#include "platform/http_client.h"
#include "platform/net.h"
#include "platform/own_process.h"
#include "platform/peer_user.h"
#include "platform/program_sources.h"
#include "platform/single_instance.h"
#include "platform/tray_host.h"
#include "server/listener.h"
#include "shell/installed_version.h"
#include "shell/program_icon.h"
#include "shell/tray_controller.h"
#include "telemetry/os_version.h"
#include "telemetry/stats_collector.h"
#include "update/last_update.h"
#include "update/self_update.h"
#include "update/tray_update.h"
#include "usage/usage_tracker.h"

#include <cstdio>
#include <optional>
#include <thread>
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
        if (!socket) {
            logWarning("server", "port " + std::to_string(candidate) +
                                     " could not be bound (in use, or refused by the system)");
            continue;
        }
        if (auto port = net::localPort(*socket)) {
            logInfo("server", "serving on 127.0.0.1:" + std::to_string(*port));
            return BoundListener{std::move(*socket), *port};
        }
        logError("server", "the bound port could not be read back; serving nothing");
        return std::nullopt;
    }
    logError("server", "no port could be bound; the page cannot reach this agent");
    return std::nullopt;
}

// The tray's start-up failure ends the agent with its message; the log is the only place a
// user can find it, as a GUI program's error output goes nowhere.
int failStart(const std::string& message) {
    logError("tray", "could not start (" + message + "); ending");
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

void logStart(OwnProcess& self, SystemInfo& system, const DataDir& dataDir) {
    const OsRelease os = system.osRelease();
    std::string line = "started: version " + std::string(kAgentVersion) + ", executable " +
                       self.executablePath().value_or("(unknown)") + ", data folder " +
                       pathToText(dataDir.path()) + ", system " + osVersionText(os);
    if (os.buildNumber)
        line += " build " + *os.buildNumber;
    logInfo("agent", line);
}

} // namespace

int runAgent(const std::function<void(std::uint16_t)>& onListening) {
    settleHeapPolicy();
    // A second start is how a user asks to see the agent; it must not become a second agent.
    if (!claimAgentSession()) {
        handOverToRunningAgent();
        return 0;
    }
    net::startup();
    // Everything shared lives for the whole process: threads are never joined.
    static const AgentConfig config = loadConfig();
    static const DataDir dataDir = dataDirFromEnvironment();
    openAgentLog(dataDir.file(kLogFolderName));
    installCrashReporter(dataDir.file(kLogFolderName));
    // A minute's age spares the writes of another instance that is running now.
    removeStaleTemporaries(dataDir.path(), std::chrono::minutes(1));
    static StatsHub stats;
    static TrayEventSender tray;
    static UsageStore usage([] { return dataDir.file("usage.json"); });
    // The port joins the policy once it is bound: nothing fetched may lead back to the agent.
    static ConnectPolicy connectPolicy(config.fetchAllow);
    static const auto http = createSystemHttpClient(connectPolicy);
    static const auto registry = createSystemRegistry([] { return dataDir.file("registry.json"); });
    static const auto launcher = createSystemLauncher();
    static ExitHooks exitHooks;
    static const auto system = createSystemInfo();
    static const auto processes = createSystemProcessTable(*system);
    static const auto desktop = createSystemDesktop(*launcher, *processes);
    static const auto self = createSystemOwnProcess();
    static const auto programSources = createSystemProgramSources();
    static const auto peers = createSystemPeerUser();
    static Agent agent{config, dataDir,         stats,     tray,      usage,      assetTable(),
                       *http,  *registry,       *launcher, exitHooks, *processes, *desktop,
                       *self,  *programSources, *peers};
    logStart(*self, *system, dataDir);
    keepInstalledVersionCurrent(*registry, self->executablePath(), kAgentVersion);
    // Without the watches the status route reads both stores on every request, as it must.
    (void)agent.shell.desktopSettings.watch();
    // Counted foreground time since the last save would be lost otherwise.
    exitHooks.add([] { usage.saveIfLoaded(); });
    exitHooks.add([] { logInfo("agent", "ended in order"); });
    startStatsCollector(stats, *system);
    takeRollbackNote(agent.update);

    // Also what the tray runs, at its retry item and every 30 s, while start-up found no port.
    const auto serve = [&onListening]() -> std::optional<std::uint16_t> {
        auto bound = bindFirstFree(config.ports);
        if (!bound)
            return std::nullopt;
        connectPolicy.setOwnPort(bound->port);
        agent.server.originRules.ownPort = bound->port;
        startListener(std::move(bound->socket), agent.server);
        // A replacement script waits for this before it lets go of the previous build.
        markHealthy(agent.update);
        if (onListening)
            onListening(bound->port);
        return bound->port;
    };
    const std::optional<std::uint16_t> agentPort = serve();

    runFirstStartActions(dataDir, agentPort,
                         {.enableAutostart = [] { agent.shell.desktopSettings.setAutostart(true); },
                          .openPageSoon =
                              [](std::string address) {
                                  return openPageAfter(*launcher, std::move(address),
                                                       kFirstRunPause);
                              }});

    startUsageTracker(usage, *desktop);

    static const auto host = createSystemTrayHost({}, trayPictures());
    if (!host)
        return failStart("tray");
    tray.store([h = host.get()](std::uint8_t event) { return h->post(event); });
    static TrayUpdate trayUpdate(agent.update);
    TrayController controller(*host, agent.shell, agentPort, trayJobs(tray, trayUpdate, serve));
    if (!agent.update.rolledBack.empty())
        controller.tellAtStart(rollbackMessage(agent.update.rolledBack));
    // Windows may end the process as soon as the session's end has been answered.
    controller.onSessionEnd([] { exitHooks.runAll(); });
    const TrayOutcome outcome = runTray(*host, controller);
    if (!outcome.failure.empty())
        return failStart(outcome.failure);
    // Every orderly end (the tray's exit item, /v1/quit, the session's end) comes through here;
    // the hooks run only once.
    exitHooks.runAll();
    return outcome.exitCode;
}

} // namespace hubora
