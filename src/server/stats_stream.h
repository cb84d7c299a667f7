#pragma once
// The live-statistics WebSocket on /v1/stats.

#include "core/agent.h"
#include "platform/net.h"

namespace hubora {

// Takes over a connection whose first bytes begin with "GET /v1/stats" and returns at once:
// the stream runs on a detached thread of its own, so it never holds a listener worker. Beyond
// the stream bound the connection is closed without an answer.
void serveStatsStream(net::Socket socket, Agent& agent);

} // namespace hubora
