#pragma once
// Build-time defaults, overridable through the environment for tests and self-hosting.

#include "core/upstreams.h"
#include "platform/connect_policy.h"
#include "platform/data_dir.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hubora {

struct AgentConfig {
    std::vector<std::uint16_t> ports;
    std::string vendorDomain;
    std::string vendorDomain2;
    Upstreams upstreams;
    // Loopback endpoints outbound requests may reach all the same (HUBORA_FETCH_ALLOW), for
    // tests that stand in for outside services.
    std::vector<AllowedEndpoint> fetchAllow;
    // Web origins allowed besides the agent's own page and the vendor's (HUBORA_DEV_ORIGINS):
    // a developer's page server.
    std::vector<std::string> devOrigins = {};
    // The key update manifests must be signed with (HUBORA_UPDATE_PUBLIC_KEY).
    std::string updatePublicKey;
};

AgentConfig loadConfig();

// The agent's folder: "Hubora" under LOCALAPPDATA, else under the platform's default, else
// under the working folder.
DataDir dataDirFromEnvironment();

// "8765,8766" → {8765, 8766}; pieces that are not port numbers are skipped.
std::vector<std::uint16_t> parsePortList(std::string_view text);
// "http://localhost:5173, https://dev.example" → each origin trimmed; empty pieces are skipped.
std::vector<std::string> parseOriginList(std::string_view text);

} // namespace hubora
