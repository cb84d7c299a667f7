#include "agent/agent.h"

#include "agent/routes.h"

namespace hubora {

Agent::Agent(const AgentConfig& config, const DataDir& dataDir, StatsHub& stats,
             TrayEventSender& tray, UsageStore& usage, std::span<const Asset> assets,
             HttpClient& http, Registry& registry, ProcessLauncher& launcher, ExitHooks& exitHooks,
             ProcessTable& processes, Desktop& desktop, OwnProcess& self,
             ProgramSources& programSources, PeerUser& peers)
    : shell{tray, launcher, desktop, config.ports,
            KeptDesktopSettings(autostartStoreFor(registry, programSources.freedesktopPlaces()),
                                dataDir)},
      apps{registry, launcher, desktop, programSources}, control{desktop, processes, registry,
                                                                 programSources},
      gateway{http, config.upstreams}, settings{dataDir}, telemetry{processes},
      update{http, config.upstreams, launcher, exitHooks, self, config.updatePublicKey},
      usage{usage}, server{{.vendorDomain = config.vendorDomain,
                            .vendorDomain2 = config.vendorDomain2,
                            .devOrigins = config.devOrigins},
                           assets,
                           stats,
                           peers} {
    server.dispatch = [this](ApiRequest& req) { return dispatch(req, *this); };
}

} // namespace hubora
