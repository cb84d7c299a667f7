#pragma once
// The ends of a connection an acceptor takes, without asking the system again: the peer's comes
// with the accept, and the local one is the listener's own, shared by every connection accepted
// on it. For both platforms' acceptors.

#include "native_socket.h"

#include <optional>

namespace hubora::net {

// The listener's end, the peer left empty; nothing when the listener is not bound to one address
// (then each connection's local end is read from it).
std::optional<ConnectionEnds> listenerEnd(const Socket& listener);

// The ends of `accepted`, whose peer accept wrote to `peer`.
std::optional<ConnectionEnds> acceptedEnds(const std::optional<ConnectionEnds>& listener,
                                           const Socket& accepted, const sockaddr_storage& peer);

} // namespace hubora::net
