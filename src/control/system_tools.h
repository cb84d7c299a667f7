#pragma once
// The fixed set of system tools /v1/open may start, chosen by a short name.

#include "platform/desktop.h"

#include <string_view>

namespace hubora {

// Starts the tool named `target` and brings its window forward; false for a name that is not
// in the table (nothing is started) or a tool that could not be started.
bool openToolNamed(Desktop& desktop, std::string_view target);

} // namespace hubora
