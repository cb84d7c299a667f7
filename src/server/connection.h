#pragma once
// One accepted connection: a first look at its bytes decides between a statistics stream and
// an ordinary request, which is parsed, checked and dispatched.

#include "core/agent.h"
#include "platform/net.h"

#include <chrono>

namespace hubora {

// Slow or silent clients end their own connection instead of holding a worker.
struct ConnectionTimeouts {
    std::chrono::milliseconds head{10000}; // for the whole head
    std::chrono::milliseconds body{30000}; // for the whole body
    std::chrono::milliseconds send{30000}; // for each piece of an answer
};

void serveConnection(net::Socket socket, Agent& agent, const ConnectionTimeouts& timeouts = {});

} // namespace hubora
