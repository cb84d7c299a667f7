#pragma once
// What the process routes read and end.

#include "platform/process_table.h"

namespace hubora {

struct TelemetryContext {
    ProcessTable& processes;
};

} // namespace hubora
