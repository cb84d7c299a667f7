#pragma once
// The composition root's context: every shared object and platform service, built once at
// start-up (or from fakes in tests) and handed out as the narrow context of each part. There is
// no other global state.

#include "agent/config.h"
#include "apps/apps_context.h"
#include "control/control_context.h"
#include "core/exit_hooks.h"
#include "gateway/gateway.h"
#include "platform/data_dir.h"
#include "platform/desktop.h"
#include "platform/http_client.h"
#include "platform/own_process.h"
#include "platform/peer_user.h"
#include "platform/process_launcher.h"
#include "platform/process_table.h"
#include "platform/program_sources.h"
#include "platform/registry.h"
#include "server/asset_table.h"
#include "server/server_context.h"
#include "server/stats_hub.h"
#include "settings/settings_context.h"
#include "shell/shell_context.h"
#include "shell/tray_event_sender.h"
#include "telemetry/telemetry_context.h"
#include "update/update_context.h"
#include "usage/usage_context.h"
#include "usage/usage_store.h"

#include <span>

namespace hubora {

struct Agent {
    Agent(const AgentConfig& config, const DataDir& dataDir, StatsHub& stats, TrayEventSender& tray,
          UsageStore& usage, std::span<const Asset> assets, HttpClient& http, Registry& registry,
          ProcessLauncher& launcher, ExitHooks& exitHooks, ProcessTable& processes,
          Desktop& desktop, OwnProcess& self, ProgramSources& programSources, PeerUser& peers);
    // The listener's dispatch refers to this very object.
    Agent(const Agent&) = delete;
    Agent& operator=(const Agent&) = delete;

    ShellContext shell;
    AppsContext apps;
    ControlContext control;
    Gateway gateway;
    SettingsContext settings;
    TelemetryContext telemetry;
    UpdateContext update;
    UsageContext usage;
    ServerContext server;
};

} // namespace hubora
