#pragma once
// One accepted connection: a first look at its bytes decides between a statistics stream and
// an ordinary request, which is parsed, checked and dispatched.

#include "core/agent.h"
#include "platform/net.h"

namespace hubora {

void serveConnection(net::Socket socket, Agent& agent);

} // namespace hubora
