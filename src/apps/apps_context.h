#pragma once
// What the program routes work with: the system's facilities they call and their own caches.

#include "apps/programs.h"
#include "platform/desktop.h"
#include "platform/process_launcher.h"
#include "platform/program_sources.h"
#include "platform/registry.h"

namespace hubora {

struct AppsContext {
    Registry& registry;
    ProcessLauncher& launcher;
    Desktop& desktop;
    ProgramSources& sources;
    // Catalog and icon caches.
    Programs programs{};
};

} // namespace hubora
