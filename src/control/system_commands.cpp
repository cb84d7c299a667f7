#include "control/system_commands.h"

#include <algorithm>
#include <string>

namespace hubora {
namespace {

enum class Action { Keys, Lock, Sleep, ShutdownTool };

struct Command {
    std::string_view path;
    std::string_view word;
    Action action;
    std::uint8_t key = 0;             // Keys: the virtual key
    int taps = 0;                     // Keys: how many presses
    std::string_view toolSwitch = {}; // ShutdownTool: "/s" shuts down, "/r" restarts
};

// Words are compared exactly: each route has its own.
constexpr Command kCommands[] = {
    {"/v1/media", "playpause", Action::Keys, 0xB3, 1},
    {"/v1/media", "next", Action::Keys, 0xB0, 1},
    {"/v1/media", "prev", Action::Keys, 0xB1, 1},
    {"/v1/media", "stop", Action::Keys, 0xB2, 1},
    {"/v1/volume", "up", Action::Keys, 0xAF, 2},
    {"/v1/volume", "down", Action::Keys, 0xAE, 2},
    {"/v1/volume", "mute", Action::Keys, 0xAD, 1},
    {"/v1/power", "lock", Action::Lock},
    {"/v1/power", "sleep", Action::Sleep},
    {"/v1/power", "shutdown", Action::ShutdownTool, 0, 0, "/s"},
    {"/v1/power", "restart", Action::ShutdownTool, 0, 0, "/r"},
};

bool perform(Desktop& desktop, const Command& command) {
    switch (command.action) {
    case Action::Keys:
        // Nobody may be listening for the key; that is no failure of ours.
        for (int i = 0; i < command.taps; ++i)
            desktop.tapKey(command.key);
        return true;
    case Action::Lock:
        return desktop.lockWorkstation();
    case Action::Sleep:
        return desktop.suspend();
    case Action::ShutdownTool:
        return desktop.startShutdownTool({std::string(command.toolSwitch), "/t", "0"});
    }
    return false;
}

} // namespace

bool runSystemCommand(Desktop& desktop, std::string_view path, std::string_view word) {
    const auto command =
        std::find_if(std::begin(kCommands), std::end(kCommands),
                     [&](const Command& c) { return c.path == path && c.word == word; });
    return command != std::end(kCommands) && perform(desktop, *command);
}

} // namespace hubora
