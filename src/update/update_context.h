#pragma once
// What an update works with: the outbound client, the update host, the launcher that starts the
// replacement script, and the process it ends.

#include "core/exit_hooks.h"
#include "core/upstreams.h"
#include "platform/http_client.h"
#include "platform/own_process.h"
#include "platform/process_launcher.h"
#include "update/update_gate.h"
#include "update/update_setup.h"

#include <string>

namespace hubora {

struct UpdateContext {
    HttpClient& http;
    const Upstreams& upstreams;
    ProcessLauncher& launcher;
    // Run by every orderly exit path just before the process ends.
    ExitHooks& exitHooks;
    // The executable an update replaces, and the process it ends.
    OwnProcess& self;
    // The maker's public key: base64 of its DER SubjectPublicKeyInfo.
    std::string publicKey;
    UpdateSetup setup{};
    UpdateGate gate{};
    // The version the last update tried to install before the previous build was put back, as
    // found beside the executable at start-up; empty when there was no such rollback.
    std::string rolledBack{};
};

} // namespace hubora
