#pragma once
// The live-statistics WebSocket on /v1/stats.

#include "core/agent.h"
#include "platform/net.h"

#include <string>

namespace hubora {

// Takes over a connection whose first bytes begin with "GET /v1/stats".
void serveStatsStream(net::Socket socket, Agent& agent);

} // namespace hubora
