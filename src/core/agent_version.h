#pragma once

#include "build_config.h"

#include <string_view>

namespace hubora {

// The version this build reports and the updater compares with the published one.
inline constexpr std::string_view kAgentVersion = HUBORA_VERSION;
// The one name the user sees for the program: menus, balloons, the Start menu and Apps.
inline constexpr std::string_view kProgramName = "Hubora";

} // namespace hubora
