#pragma once
// The agent's side of the replacement script, at start-up: a new build tells the waiting script
// that it serves, and a build that was put back takes the note the script left and tells the
// user.

#include "update/update_context.h"

#include <string>
#include <string_view>

namespace hubora {

// Takes the rollback note from beside the executable into `update.rolledBack`. Runs before the
// listener starts, so that every request sees the result.
void takeRollbackNote(UpdateContext& update);

// Once the agent serves on its port: while an update is under way (its version note lies beside
// the executable), leaves the healthy mark the script waits for.
void markHealthy(UpdateContext& update);

// The tray's balloon text for a rollback of `version`.
std::string rollbackMessage(std::string_view version);

} // namespace hubora
