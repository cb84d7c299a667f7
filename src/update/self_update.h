#pragma once
// Updating the agent to the build its update host publishes, for the update route and the tray.

#include "update/update_context.h"
#include "update/update_manifest.h"

#include <chrono>
#include <optional>
#include <string>

namespace hubora {

// The manifest the update host publishes now.
ManifestCheck fetchManifest(UpdateContext& update);

// Installs the manifest's build when it is newer and carries a digest; else the failure text.
std::optional<std::string> installNewer(UpdateContext& update, const ManifestCheck& check);

// Runs the exit hooks and ends the process after `delay`, on a thread of its own when one can
// be started, else on this one.
void endProcessSoon(UpdateContext& update, std::chrono::milliseconds delay);

} // namespace hubora
