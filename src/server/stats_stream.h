#pragma once
// The live-statistics WebSocket on /v1/stats.

#include "platform/net.h"
#include "server/request_head.h"
#include "server/server_context.h"

namespace hubora {

// Takes over a connection whose request line begins with "GET /v1/stats", its head already read,
// and returns at once:
// the stream runs on a detached thread of its own, so it never holds a listener worker. Beyond
// the stream bound the connection is closed without an answer.
void serveStatsStream(net::Connection connection, RequestHead head, ServerContext& server);

} // namespace hubora
