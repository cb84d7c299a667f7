#pragma once
// The volume keys through the sound server's own command, run directly (never through a shell):
// wpctl where PipeWire's is installed, else pactl, which PulseAudio and PipeWire's PulseAudio
// layer both answer.

#include "platform/desktop.h"
#include "platform/process_launcher.h"

namespace hubora {

// Four points up or down (as the two key taps of Windows' volume step), or muting toggled, on the
// default output; false for another key or when neither command is installed or it failed.
bool changeVolume(ProcessLauncher& launcher, MediaKey key);

} // namespace hubora
