#pragma once
// The composition root's context: every shared object and platform service a handler or thread
// may use, built once at start-up (or from fakes in tests). There is no other global state.

#include "core/config.h"
#include "core/data_dir.h"
#include "gateway/gateway.h"
#include "platform/process_launcher.h"
#include "platform/registry.h"
#include "server/asset_table.h"
#include "server/origin_policy.h"
#include "server/stats_stream_slots.h"
#include "shell/exit_hooks.h"
#include "shell/tray_event_sender.h"
#include "telemetry/stats_hub.h"
#include "update/update_setup.h"
#include "usage/usage_store.h"

#include <span>

namespace hubora {

struct Agent {
    const AgentConfig& config;
    const DataDir& dataDir;
    OriginRules originRules;
    StatsHub& stats;
    TrayEventSender& tray;
    UsageStore& usage;
    std::span<const Asset> assets;
    Gateway& gateway;
    Registry& registry;
    ProcessLauncher& launcher;
    // Run by every orderly exit path just before the process ends.
    ExitHooks& exitHooks;
    StatsStreamSlots streamSlots{};
    // How an update finds the executable and ends the process.
    UpdateSetup update{};
};

} // namespace hubora
