#include "server/stats_stream.h"

namespace hubora {

// The stream is not served by this build yet: such connections end without an answer, as a
// request that is no WebSocket upgrade does.
void serveStatsStream(net::Socket socket, Agent&) { socket.close(); }

} // namespace hubora
