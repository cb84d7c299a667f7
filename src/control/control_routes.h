#pragma once
// The system-control routes: clean-up, key and power commands, tool shortcuts, start-up entries.

#include "control/control_context.h"
#include "server/answer.h"
#include "server/api_request.h"

namespace hubora {

// /v1/clean/scan: what a clean-up would free.
Answer handleCleanScan(ApiRequest& req, ControlContext& control);
// /v1/clean/run?targets=<list>: the clean-up and what it freed.
Answer handleCleanRun(ApiRequest& req, ControlContext& control);
// One handler for /v1/media, /v1/volume and /v1/power (?cmd=<word>); the path picks the words.
Answer handleSystemCommand(ApiRequest& req, ControlContext& control);
// /v1/open?target=<name>: starts a system tool.
Answer handleOpen(ApiRequest& req, ControlContext& control);
// /v1/startup: the start-up entries.
Answer handleStartup(ApiRequest& req, ControlContext& control);
// /v1/startup/toggle?source=<s>&name=<n>&on=<v>: switches one entry.
Answer handleStartupToggle(ApiRequest& req, ControlContext& control);

} // namespace hubora
