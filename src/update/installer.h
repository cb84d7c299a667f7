#pragma once
// Downloads a new build next to the running executable, checks it, writes the replacement
// script and starts it. The caller ends the process soon after a success.

#include "platform/http_client.h"
#include "platform/own_process.h"
#include "platform/process_launcher.h"
#include "update/update_setup.h"

#include <optional>
#include <string>
#include <string_view>

namespace hubora {

struct InstallContext {
    HttpClient& http;
    ProcessLauncher& launcher;
    OwnProcess& self;
    const UpdateSetup& setup;
};

// The build a manifest names.
struct BuildToInstall {
    std::string_view url;
    std::string_view sha256;
    std::string_view version; // kept beside the executable for a rollback to name
};

// Nothing on success (the script is running and waits for the agent to end), else the failure
// text. A failed attempt leaves the running executable untouched and no download behind.
std::optional<std::string> installUpdate(const InstallContext& context,
                                         const BuildToInstall& build);

} // namespace hubora
