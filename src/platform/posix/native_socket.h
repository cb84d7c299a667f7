#pragma once
// The BSD-socket spelling of this platform, for the socket code both platforms share.

#include "platform/net.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace hubora::net::native {

using Handle = int;
using AddressLength = socklen_t;

inline Handle handle(const Socket& s) {
    return static_cast<Handle>(s.get());
}

// A new IPv4 socket of `type` that child processes never inherit; invalid on failure.
Socket openSocket(int type);

// How a listener holds its port against other programs and against earlier runs of ours.
void claimPort(const Socket& listener);

using PollEntry = pollfd;

inline int pollSockets(PollEntry* entries, std::size_t count, int timeoutMs) {
    return ::poll(entries, static_cast<nfds_t>(count), timeoutMs);
}

} // namespace hubora::net::native
