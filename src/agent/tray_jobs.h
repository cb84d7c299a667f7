#pragma once
// What the tray asks of the agent, wired: the retry that serves on a port, and the update work
// that runs on threads of its own and tells its news as balloons.

#include "shell/tray_controller.h"
#include "shell/tray_event_sender.h"
#include "update/tray_update.h"

namespace hubora {

TrayJobs trayJobs(TrayEventSender& tray, TrayUpdate& update,
                  std::function<std::optional<std::uint16_t>()> listenAgain);

} // namespace hubora
