#pragma once
// The script that swaps the new executable in once the agent has ended, keeps the previous one
// until the new build proves itself, and puts it back when the new build does not come up.
// Windows runs a batch file with cmd; POSIX runs the same steps with sh.

#include "platform/process_launcher.h"
#include "update/update_setup.h"

#include <string>
#include <string_view>

namespace hubora {

using ScriptKind = ProcessLauncher::ScriptKind;

// The files beside the executable for one kind of script.
struct ScriptFiles {
    std::string_view download; // the new executable
    std::string_view previous; // the running build, kept until the new one is healthy
    std::string_view script;
};
ScriptFiles scriptFiles(ScriptKind kind);

// Written by the installer: the version being installed. Renamed to kRolledBackNote when the
// previous build is put back.
inline constexpr std::string_view kVersionNote = "hubora-update.version";
// Written by a new build once it serves, while kVersionNote lies beside it.
inline constexpr std::string_view kHealthyMark = "hubora-update.ok";
inline constexpr std::string_view kRolledBackNote = "hubora-update.rolledback";

struct ReplacementPlan {
    std::string_view folder;  // where the executable and every file above lie
    std::string_view exeName; // the running executable's file name
    std::uint32_t agent = 0;  // the running agent's process, which ends before the swap
    ScriptLimits limits{};
};

// The script's bytes.
std::string replacementScript(ScriptKind kind, const ReplacementPlan& plan);

} // namespace hubora
