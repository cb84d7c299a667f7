#pragma once
// The composition root's context: every shared object and platform service a handler or thread
// may use, built once at start-up (or from fakes in tests). There is no other global state.

#include "apps/programs.h"
#include "core/config.h"
#include "core/data_dir.h"
#include "gateway/gateway.h"
#include "platform/desktop.h"
#include "platform/process_launcher.h"
#include "platform/process_table.h"
#include "platform/registry.h"
#include "server/asset_table.h"
#include "server/body_budget.h"
#include "server/origin_policy.h"
#include "server/stats_stream_slots.h"
#include "shell/exit_hooks.h"
#include "shell/kept_desktop_settings.h"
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
    ProcessTable& processes;
    Desktop& desktop;
    StatsStreamSlots streamSlots{};
    // Request bodies held at once, across all connections.
    BodyBudget bodies{};
    // How an update finds the executable and ends the process.
    UpdateSetup update{};
    // Catalog and icon caches, and what the program routes read from.
    Programs programs{};
    // Start with Windows and the hidden tray icon, as the status route reports them.
    KeptDesktopSettings desktopSettings{registry, dataDir};
};

} // namespace hubora
