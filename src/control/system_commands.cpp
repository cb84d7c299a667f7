#include "control/system_commands.h"

#include <algorithm>
#include <variant>

namespace hubora {
namespace {

struct Command {
    std::string_view path;
    std::string_view word;
    std::variant<MediaKey, PowerAction> action;
};

// Words are compared exactly: each route has its own.
constexpr Command kCommands[] = {
    {"/v1/media", "playpause", MediaKey::PlayPause},
    {"/v1/media", "next", MediaKey::Next},
    {"/v1/media", "prev", MediaKey::Previous},
    {"/v1/media", "stop", MediaKey::Stop},
    {"/v1/volume", "up", MediaKey::VolumeUp},
    {"/v1/volume", "down", MediaKey::VolumeDown},
    {"/v1/volume", "mute", MediaKey::Mute},
    {"/v1/power", "lock", PowerAction::Lock},
    {"/v1/power", "sleep", PowerAction::Sleep},
    {"/v1/power", "shutdown", PowerAction::Shutdown},
    {"/v1/power", "restart", PowerAction::Restart},
};

struct Perform {
    Desktop& desktop;
    // Nobody may be listening for the key; that is no failure of ours.
    bool operator()(MediaKey key) const {
        desktop.mediaKey(key);
        return true;
    }
    bool operator()(PowerAction action) const { return desktop.power(action); }
};

} // namespace

bool runSystemCommand(Desktop& desktop, std::string_view path, std::string_view word) {
    const auto command =
        std::find_if(std::begin(kCommands), std::end(kCommands),
                     [&](const Command& c) { return c.path == path && c.word == word; });
    return command != std::end(kCommands) && std::visit(Perform{desktop}, command->action);
}

} // namespace hubora
