#pragma once
// How each of the page's system tools is started: the Windows programs and addresses, which the
// Linux build starts by the same names (a stand-in found on its PATH answers for the program).

#include "platform/desktop.h"
#include "platform/process_launcher.h"

namespace hubora {

// Starts `tool` through `launcher` (the file browser through `desktop`, which knows how to bring
// its window forward); false when it could not be started.
bool startSystemTool(ProcessLauncher& launcher, Desktop& desktop, SystemTool tool);

} // namespace hubora
