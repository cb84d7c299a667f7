#pragma once
// What the shell routes and the tray controller work with.

#include "platform/desktop.h"
#include "platform/process_launcher.h"
#include "shell/kept_desktop_settings.h"
#include "shell/tray_event_sender.h"

#include <cstdint>
#include <vector>

namespace hubora {

struct ShellContext {
    TrayEventSender& tray;
    ProcessLauncher& launcher;
    Desktop& desktop;
    // The port candidates, named to the user when none of them could be bound.
    const std::vector<std::uint16_t>& ports;
    // Start with Windows and the hidden tray icon, as the status route reports them.
    KeptDesktopSettings desktopSettings;
};

} // namespace hubora
