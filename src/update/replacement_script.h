#pragma once
// The script that swaps the new executable in once the agent has ended, then starts it and
// deletes itself. Windows runs a batch file with cmd; POSIX runs the same steps with sh.

#include "platform/process_launcher.h"

#include <string>
#include <string_view>

namespace hubora {

using ScriptKind = ProcessLauncher::ScriptKind;

// The two files written next to the executable for one kind of script.
struct ScriptFiles {
    std::string_view download; // the new executable
    std::string_view script;
};
ScriptFiles scriptFiles(ScriptKind kind);

// The script's bytes for the full paths of the downloaded file and the running executable.
std::string replacementScript(ScriptKind kind, std::string_view newPath, std::string_view exePath);

} // namespace hubora
