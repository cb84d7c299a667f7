#pragma once
// Launching what the page names: a folder, a program or a document.

#include "platform/desktop.h"
#include "platform/freedesktop_places.h"
#include "platform/process_launcher.h"

#include <string>

namespace hubora {

enum class LaunchOutcome { BadPath, Started, Failed };

// Shows a folder, starts a program or opens a document. Only things that exist on disk, named by
// an absolute path without control characters, are accepted (BadPath otherwise), so addresses
// and other URIs never reach the default handler. A desktop entry in one of the desktop's
// application folders is started by its Exec line, never through a shell.
LaunchOutcome launchPath(ProcessLauncher& launcher, Desktop& desktop,
                         const FreedesktopPlaces& places, const std::string& path);

} // namespace hubora
