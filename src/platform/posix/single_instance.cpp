#include "platform/single_instance.h"

namespace hubora {

// The host build is a development and test build: several agents on their own ports and data
// folders run side by side there, so it never holds a session claim.
bool claimAgentSession() {
    return true;
}

void handOverToRunningAgent() {}

} // namespace hubora
