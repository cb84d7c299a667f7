// Winsock has no exclusive wait on a listener: each worker polls it and tries a non-blocking
// accept, and the ones that lose the race poll again. The doorbell is a loopback datagram socket
// that sends to itself: each ring is one datagram, answered by whoever reads it.
#include "native_socket.h"
#include "platform/accept_failure.h"
#include "platform/accepted_ends.h"
#include "platform/wait_deadline.h"

namespace hubora::net {
namespace {

using native::handle;

void setBlocking(SOCKET s, bool blocking) {
    u_long nonBlocking = blocking ? 0 : 1;
    ::ioctlsocket(s, FIONBIO, &nonBlocking);
}

// A non-blocking datagram socket on 127.0.0.1 connected to itself.
Socket selfConnectedDatagramSocket() {
    Socket s = native::openSocket(SOCK_DGRAM);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto* generic = reinterpret_cast<const sockaddr*>(&addr);
    if (!s.valid() || ::bind(handle(s), generic, sizeof addr) != 0)
        return Socket();
    const auto port = localPort(s);
    addr.sin_port = htons(port.value_or(0));
    if (!port || ::connect(handle(s), generic, sizeof addr) != 0)
        return Socket();
    setBlocking(handle(s), false);
    return s;
}

SOCKET acceptOne(SOCKET listener, sockaddr_storage& peer) {
    if (acceptFailureInjected(static_cast<NativeSocket>(listener))) {
        ::WSASetLastError(WSAEMFILE);
        return INVALID_SOCKET;
    }
    int len = sizeof peer;
    return ::accept(listener, reinterpret_cast<sockaddr*>(&peer), &len);
}

bool isRetriable(int error) {
    return error == WSAEWOULDBLOCK || error == WSAECONNRESET || error == WSAEINTR;
}

// No socket (or no buffer space) for the connection: it stays in the backlog.
bool isOutOfDescriptors(int error) {
    return error == WSAEMFILE || error == WSAENOBUFS;
}

} // namespace

bool shareListener(const Socket& listener, std::chrono::milliseconds, std::chrono::milliseconds) {
    setBlocking(handle(listener), false);
    return false;
}

Doorbell::Doorbell() : bell_(selfConnectedDatagramSocket().release()) {}

Doorbell::~Doorbell() {
    Socket(bell_).close();
}

void Doorbell::ring() const {
    const char one = 1;
    ::send(static_cast<SOCKET>(bell_), &one, 1, 0);
}

bool Doorbell::answer() const {
    char one = 0;
    return ::recv(static_cast<SOCKET>(bell_), &one, 1, 0) == 1;
}

Acceptor::Acceptor(const Socket& listener, const Doorbell& bell,
                   std::chrono::milliseconds receiveTimeout, std::chrono::milliseconds sendTimeout)
    : listener_(listener), bell_(bell), listenerEnd_(net::listenerEnd(listener)),
      receiveTimeout_(receiveTimeout), sendTimeout_(sendTimeout) {}

Acceptor::~Acceptor() = default;

Acceptor::Outcome Acceptor::accept(Connection& out, std::optional<std::chrono::milliseconds> wait) {
    const WaitDeadline deadline(wait);
    for (;;) {
        sockaddr_storage peer{};
        const SOCKET c = acceptOne(handle(listener_), peer);
        if (c != INVALID_SOCKET) {
            // An accepted socket inherits the listener's non-blocking mode and none of its
            // time-outs.
            setBlocking(c, true);
            out.socket = Socket(static_cast<NativeSocket>(c));
            out.ends = acceptedEnds(listenerEnd_, out.socket, peer);
            setTimeouts(out.socket, receiveTimeout_, sendTimeout_);
            return Outcome::Accepted;
        }
        const int error = ::WSAGetLastError();
        const bool exhausted = isOutOfDescriptors(error);
        if (!exhausted && !isRetriable(error))
            return Outcome::Failed;
        if (bell_.answer())
            return Outcome::Rang;
        // The backlog stays readable while no socket can be had, so only the doorbell is watched
        // then, for a while.
        const std::optional<int> ms =
            exhausted ? deadline.pollMsAtMost(kOutOfDescriptorsPause) : deadline.pollMs();
        if (!ms)
            return Outcome::TimedOut;
        native::PollEntry entries[2]{};
        entries[0].fd = static_cast<SOCKET>(bell_.handle());
        entries[0].events = POLLRDNORM;
        entries[1].fd = handle(listener_);
        entries[1].events = POLLRDNORM;
        if (native::pollSockets(entries, exhausted ? 1 : 2, *ms) < 0)
            return Outcome::Failed;
    }
}

} // namespace hubora::net
