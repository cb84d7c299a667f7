#pragma once
// What the tray offers, as data: the menu for the agent's state, the tooltip, and the texts of
// the balloons the tray itself shows. Korean, as everything the agent says to its user.

#include "core/agent_version.h"
#include "platform/tray_host.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hubora {

// What a menu item, a click on the icon or a click on a balloon does. A menu item's id is its
// action's value.
enum class TrayAction : std::size_t {
    None,
    Open,
    Settings,
    Retry,
    CheckUpdates,
    Autostart,
    Hide,
    About,
    Exit,
    InstallUpdate,
    OpenAgentTab,
};

struct TrayState {
    // The port the page is served on; nothing while no port could be bound.
    std::optional<std::uint16_t> port;
    bool autostart = false;
};

std::vector<MenuItem> trayMenu(const TrayState& state);
// The action of activating the icon: the menu's default item.
TrayAction defaultAction(const TrayState& state);
// "Hubora — 127.0.0.1:8765", or "Hubora — 포트 없음".
std::string trayTooltip(const TrayState& state);

std::string noPortMessage(const std::vector<std::uint16_t>& ports);
std::string portFoundMessage(std::uint16_t port);
std::string hiddenIconMessage();
std::string aboutMessage();

} // namespace hubora
