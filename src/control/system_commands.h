#pragma once
// The one-word commands of /v1/media, /v1/volume and /v1/power.

#include "platform/desktop.h"

#include <string_view>

namespace hubora {

// Runs the command `word` of the route at `path`; false when the route has no such word (then
// nothing happens) or the command reports failure.
bool runSystemCommand(Desktop& desktop, std::string_view path, std::string_view word);

} // namespace hubora
