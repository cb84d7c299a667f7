#pragma once
// The route table: first match by path wins; the method selects nothing.

#include "agent/agent.h"
#include "server/answer.h"
#include "server/api_request.h"

namespace hubora {

// The answer of the first matching route's handler, or 404 {"error":"not found"}.
Answer dispatch(ApiRequest& req, Agent& agent);

} // namespace hubora
