#pragma once
// The usage route.

#include "core/agent.h"
#include "server/answer.h"
#include "server/api_request.h"

namespace hubora {

// /v1/usage: the usage report of the last seven local days.
Answer handleUsage(ApiRequest& req, Agent& agent);

} // namespace hubora
