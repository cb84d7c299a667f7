#pragma once
// The Winsock spelling of this platform, for the socket code both platforms share.

#include "platform/net.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace hubora::net::native {

using Handle = SOCKET;
using AddressLength = int;

inline Handle handle(const Socket& s) {
    return static_cast<Handle>(s.get());
}

// A new IPv4 socket of `type` that child processes never inherit; invalid on failure.
Socket openSocket(int type);

// How a listener holds its port against other programs and against earlier runs of ours.
void claimPort(const Socket& listener);

using PollEntry = WSAPOLLFD;

inline int pollSockets(PollEntry* entries, std::size_t count, int timeoutMs) {
    return ::WSAPoll(entries, static_cast<ULONG>(count), timeoutMs);
}

} // namespace hubora::net::native
