#pragma once
// The process routes.

#include "core/agent.h"
#include "server/answer.h"
#include "server/api_request.h"

namespace hubora {

// /v1/processes?by=<cpu|memory>&limit=<n>: the busiest processes and the memory figures.
Answer handleProcesses(ApiRequest& req, Agent& agent);
// /v1/kill?name=<name> or ?pid=<id>: ends a process, never a protected one.
Answer handleKill(ApiRequest& req, Agent& agent);

} // namespace hubora
