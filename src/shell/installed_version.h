#pragma once
// The installer's Apps & features entry names the version it installed. A self-update replaces
// the executable behind the installer's back, so the agent that runs from the installed folder
// keeps the entry's version its own.

#include "platform/registry.h"

#include <optional>
#include <string>
#include <string_view>

namespace hubora {

inline constexpr std::string_view kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Hubora";

// Writes `version` as the entry's DisplayVersion when the entry exists and its InstallLocation
// is the folder of `executable`; an agent run from anywhere else leaves the entry alone.
void keepInstalledVersionCurrent(Registry& registry, const std::optional<std::string>& executable,
                                 std::string_view version);

} // namespace hubora
