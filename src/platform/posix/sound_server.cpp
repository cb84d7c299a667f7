#include "platform/posix/sound_server.h"

#include "core/paths.h"
#include "platform/program_search.h"

#include <string>
#include <vector>

namespace hubora {
namespace {

struct VolumeArguments {
    MediaKey key;
    std::vector<std::string> args;
};

struct SoundCommand {
    std::string program;
    std::vector<VolumeArguments> keys;
};

// The first that is installed is used.
const std::vector<SoundCommand>& soundCommands() {
    static const std::vector<SoundCommand> commands = {
        {"wpctl",
         {{MediaKey::VolumeUp, {"set-volume", "-l", "1", "@DEFAULT_AUDIO_SINK@", "4%+"}},
          {MediaKey::VolumeDown, {"set-volume", "@DEFAULT_AUDIO_SINK@", "4%-"}},
          {MediaKey::Mute, {"set-mute", "@DEFAULT_AUDIO_SINK@", "toggle"}}}},
        {"pactl",
         {{MediaKey::VolumeUp, {"set-sink-volume", "@DEFAULT_SINK@", "+4%"}},
          {MediaKey::VolumeDown, {"set-sink-volume", "@DEFAULT_SINK@", "-4%"}},
          {MediaKey::Mute, {"set-sink-mute", "@DEFAULT_SINK@", "toggle"}}}},
    };
    return commands;
}

} // namespace

bool changeVolume(ProcessLauncher& launcher, MediaKey key) {
    for (const SoundCommand& command : soundCommands()) {
        // The file found is the one run, not whatever the search path holds by then.
        const auto program = findProgram(command.program);
        if (!program)
            continue;
        for (const VolumeArguments& entry : command.keys) {
            if (entry.key != key)
                continue;
            const HiddenRun run = launcher.runHidden(pathToUtf8(*program), entry.args);
            return run.started && run.exitCode == 0;
        }
        return false;
    }
    return false;
}

} // namespace hubora
