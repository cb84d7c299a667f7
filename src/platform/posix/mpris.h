#pragma once
// The media players of the session, over D-Bus as MPRIS has them: the page's play, pause, next,
// previous and stop go to the player that is playing, else to the first one. sd-bus (libsystemd)
// is opened at the first command, as libcurl is at the first fetch: every systemd desktop has it,
// and an agent that is never asked to play anything carries none of its pages.

#include "platform/desktop.h"

#include <optional>
#include <string_view>

namespace hubora {

// The Player method for a player key; nothing for the volume keys.
std::optional<std::string_view> playerMethod(MediaKey key);

// One of the Player interface's methods without arguments ("PlayPause", "Next", "Previous",
// "Stop") on the active player; false when there is no session bus, no player, or the call failed.
bool callActivePlayer(std::string_view method);

} // namespace hubora
