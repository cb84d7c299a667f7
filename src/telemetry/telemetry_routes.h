#pragma once
// /v1/processes and /v1/kill.

#include "core/agent.h"
#include "server/answer.h"
#include "server/api_request.h"

namespace hubora {

Answer handleProcesses(ApiRequest& req, Agent& agent);
Answer handleKill(ApiRequest& req, Agent& agent);

} // namespace hubora
