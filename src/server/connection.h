#pragma once
// One accepted connection: a first look at its bytes decides between a statistics stream and
// an ordinary request, which is parsed, checked and dispatched.

#include "platform/net.h"
#include "server/server_context.h"

#include <chrono>
#include <optional>

namespace hubora {

// Slow or silent clients end their own connection instead of holding a worker.
struct ConnectionTimeouts {
    std::chrono::milliseconds head{10000}; // for the whole head
    std::chrono::milliseconds body{30000}; // for the whole body
    std::chrono::milliseconds send{30000}; // for each piece of an answer
};

// The socket carries the head and send time-outs already (see net::Acceptor). With a `grace`,
// a connection that says nothing within it is handed back untouched, to wait elsewhere.
std::optional<net::Connection>
serveConnection(net::Connection connection, ServerContext& server,
                const ConnectionTimeouts& timeouts = {},
                std::optional<std::chrono::milliseconds> grace = std::nullopt);

} // namespace hubora
