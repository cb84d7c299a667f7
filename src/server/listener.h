#pragma once
// The accept side: a pool of blocking workers that each accept a connection on the shared
// listening socket, serve it and go back to accepting. When every worker stays busy for a
// moment, another is added, up to the bound; workers beyond the base end once they have
// waited out their linger. Connections that stay silent wait for their request in one watched
// room instead of in a worker.

#include "platform/net.h"
#include "server/connection.h"
#include "server/server_context.h"

#include <chrono>
#include <cstddef>

namespace hubora {

struct PoolLimits {
    std::size_t base = 4;  // workers kept waiting for connections
    std::size_t max = 256; // beyond this, connections wait in the kernel's backlog
    // How long a worker beyond the base waits for another connection before it ends.
    std::chrono::milliseconds idleLinger{2000};
    // How long every worker must stay busy before another is added. Quick requests free a
    // worker well within it; threads beyond what the cores can run only take turns.
    std::chrono::milliseconds growDelay{10};
    // How long a worker waits for a new connection's first bytes before it moves the connection
    // to the waiting room; clients that speak at once never get there. Not used where the
    // listener hands over only connections that have spoken.
    std::chrono::milliseconds headGrace{10};
    std::size_t waitingRoom = 2048; // silent connections watched at once; more are closed
    ConnectionTimeouts timeouts;
};

// Starts the workers; they run for the life of the process. Without any thread to be had the
// listener waits for one: the kernel's backlog holds connections until a worker starts.
void startListener(net::Socket listener, ServerContext& server, PoolLimits limits = {});

} // namespace hubora
