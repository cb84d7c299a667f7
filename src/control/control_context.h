#pragma once
// What the system-control routes act on.

#include "platform/desktop.h"
#include "platform/process_table.h"
#include "platform/program_sources.h"
#include "platform/registry.h"

namespace hubora {

struct ControlContext {
    Desktop& desktop;
    ProcessTable& processes;
    Registry& registry;
    // Where a freedesktop.org session keeps what it starts.
    ProgramSources& programSources;
};

} // namespace hubora
