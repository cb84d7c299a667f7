#pragma once
// /v1/processes and /v1/kill.

#include "core/agent.h"
#include "server/api_request.h"

namespace hubora {

void handleProcesses(ApiRequest& req, Agent& agent);
void handleKill(ApiRequest& req, Agent& agent);

} // namespace hubora
