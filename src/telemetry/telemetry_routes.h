#pragma once
// The process routes.

#include "server/answer.h"
#include "server/api_request.h"
#include "telemetry/telemetry_context.h"

namespace hubora {

// /v1/processes?by=<cpu|memory>&limit=<n>: the busiest processes and the memory figures.
Answer handleProcesses(ApiRequest& req, TelemetryContext& telemetry);
// /v1/kill?name=<name> or ?pid=<id>: ends a process, never a protected one.
Answer handleKill(ApiRequest& req, TelemetryContext& telemetry);

} // namespace hubora
