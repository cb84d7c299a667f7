#pragma once
// The system-control routes: clean-up, key and power commands, tool shortcuts, start-up entries.

#include "core/agent.h"
#include "server/api_request.h"

namespace hubora {

void handleCleanScan(ApiRequest& req, Agent& agent);
void handleCleanRun(ApiRequest& req, Agent& agent);
// One handler for /v1/media, /v1/volume and /v1/power; the path picks the command words.
void handleSystemCommand(ApiRequest& req, Agent& agent);
void handleOpenTool(ApiRequest& req, Agent& agent);
void handleStartupList(ApiRequest& req, Agent& agent);
void handleStartupToggle(ApiRequest& req, Agent& agent);

} // namespace hubora
