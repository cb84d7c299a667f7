#pragma once

#include "core/agent.h"
#include "server/answer.h"
#include "server/api_request.h"

#include <string>

namespace hubora {

// /v1/update/check: the published version compared with ours, or the failure text.
Answer handleUpdateCheck(ApiRequest& req, Agent& agent);
// /v1/update/run: installs a newer build; after the answer the process ends.
Answer handleUpdateRun(ApiRequest& req, Agent& agent);

// The tray menu's update: installs a newer build and ends the process; in every other case it
// opens the page's agent tab, where the user sees why. Runs on a thread of its own.
void runTrayUpdate(Agent& agent, const std::string& pageAddress);

} // namespace hubora
