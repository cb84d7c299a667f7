#pragma once
// Whose process is at the other end of an accepted loopback connection. Loopback is shared by
// every user of a computer, so the agent answers only processes of the user who runs it.

#include "platform/connection_ends.h"

#include <memory>

namespace hubora {

class PeerUser {
public:
    virtual ~PeerUser() = default;

    // Whether the process that holds the peer's end of the connection with these ends runs as
    // the agent's own OS user. False whenever that cannot be told: a peer that has let go of its
    // end, an end the system lists without an owner, a process that cannot be opened.
    virtual bool sameUser(const net::ConnectionEnds& connection) = 0;
};

std::unique_ptr<PeerUser> createSystemPeerUser();

} // namespace hubora
