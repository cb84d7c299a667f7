#pragma once
// The system-control routes: clean-up, key and power commands, tool shortcuts, start-up entries.

#include "core/agent.h"
#include "server/answer.h"
#include "server/api_request.h"

namespace hubora {

Answer handleCleanScan(ApiRequest& req, Agent& agent);
Answer handleCleanRun(ApiRequest& req, Agent& agent);
// One handler for /v1/media, /v1/volume and /v1/power; the path picks the command words.
Answer handleSystemCommand(ApiRequest& req, Agent& agent);
Answer handleOpenTool(ApiRequest& req, Agent& agent);
Answer handleStartupList(ApiRequest& req, Agent& agent);
Answer handleStartupToggle(ApiRequest& req, Agent& agent);

} // namespace hubora
