// Workers wait in epoll with EPOLLEXCLUSIVE on the shared listener and doorbell, so a connection
// or a ring wakes one of them instead of all; the listener is non-blocking, so a worker that
// finds a connection already waiting takes it without any wait.
#include "native_socket.h"
#include "platform/accept_failure.h"
#include "platform/accepted_ends.h"
#include "platform/wait_deadline.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <poll.h>

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <initializer_list>

namespace hubora::net {
namespace {

using native::handle;

bool watchExclusively(int ep, int fd) {
    epoll_event event{};
    event.events = EPOLLIN | EPOLLEXCLUSIVE;
    event.data.fd = fd;
    return ::epoll_ctl(ep, EPOLL_CTL_ADD, fd, &event) == 0;
}

int acceptOne(int listener, sockaddr_storage& peer) {
    if (acceptFailureInjected(listener)) {
        errno = EMFILE;
        return -1;
    }
    socklen_t len = sizeof peer;
    return ::accept4(listener, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_CLOEXEC);
}

// Nothing to take now; waiting is worth it.
bool isRetriable(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR || error == ECONNABORTED;
}

// No descriptor (or no kernel memory) for the connection: it stays in the backlog.
bool isOutOfDescriptors(int error) {
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

// A plain poll of the given descriptors for readability; true when any is ready.
bool pollReadable(std::initializer_list<int> fds, int ms) {
    pollfd entries[2]{};
    std::size_t n = 0;
    for (const int fd : fds)
        entries[n++] = {fd, POLLIN, 0};
    return ::poll(entries, n, ms) > 0;
}

} // namespace

bool shareListener(const Socket& listener, std::chrono::milliseconds receiveTimeout,
                   std::chrono::milliseconds sendTimeout) {
    const int fd = handle(listener);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    // Accepted sockets inherit these on Linux: no per-connection calls to set them.
    setTimeouts(listener, receiveTimeout, sendTimeout);
    // The kernel completes a connection for accept only once its first bytes arrive, so a worker
    // never accepts a client that has not spoken yet; one that stays silent is handed over after
    // a second all the same (when the client answers the repeated handshake) and goes to the
    // waiting room at once.
    const int deferSeconds = 1;
    return ::setsockopt(fd, IPPROTO_TCP, TCP_DEFER_ACCEPT, &deferSeconds, sizeof deferSeconds) == 0;
}

Doorbell::Doorbell() : bell_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK | EFD_SEMAPHORE)) {}

Doorbell::~Doorbell() {
    if (bell_ >= 0)
        ::close(static_cast<int>(bell_));
}

void Doorbell::ring() const {
    const std::uint64_t one = 1;
    (void)!::write(static_cast<int>(bell_), &one, sizeof one);
}

bool Doorbell::answer() const {
    std::uint64_t count = 0;
    return ::read(static_cast<int>(bell_), &count, sizeof count) == sizeof count;
}

Acceptor::Acceptor(const Socket& listener, const Doorbell& bell,
                   std::chrono::milliseconds receiveTimeout, std::chrono::milliseconds sendTimeout)
    : listener_(listener), bell_(bell), listenerEnd_(net::listenerEnd(listener)),
      receiveTimeout_(receiveTimeout), sendTimeout_(sendTimeout) {
    const int ep = ::epoll_create1(EPOLL_CLOEXEC);
    if (ep >= 0 && watchExclusively(ep, handle(listener)) &&
        watchExclusively(ep, static_cast<int>(bell.handle())))
        waiter_ = ep;
    else if (ep >= 0)
        ::close(ep);
}

Acceptor::~Acceptor() {
    if (waiter_ != kNoSocket)
        ::close(static_cast<int>(waiter_));
}

Acceptor::Outcome Acceptor::accept(Connection& out, std::optional<std::chrono::milliseconds> wait) {
    const WaitDeadline deadline(wait);
    const int listener = handle(listener_);
    const int bell = static_cast<int>(bell_.handle());
    for (;;) {
        sockaddr_storage peer{};
        const int c = acceptOne(listener, peer);
        if (c >= 0) {
            out.socket = Socket(c);
            out.ends = acceptedEnds(listenerEnd_, out.socket, peer);
            return Outcome::Accepted;
        }
        const int error = errno;
        const bool exhausted = isOutOfDescriptors(error);
        if (!exhausted && !isRetriable(error))
            return Outcome::Failed;
        // The backlog stays readable while no descriptor is free, so waiting on it would spin.
        if (exhausted && bell_.answer())
            return Outcome::Rang;
        const std::optional<int> ms =
            exhausted ? deadline.pollMsAtMost(kOutOfDescriptorsPause) : deadline.pollMs();
        if (!ms)
            return Outcome::TimedOut;
        if (exhausted) {
            pollReadable({bell}, *ms);
            continue;
        }
        if (waiter_ == kNoSocket) {
            // No epoll set to be had (descriptors ran out as this worker started): a plain poll
            // of both does, waking every such worker instead of one.
            if (pollReadable({listener, bell}, *ms) && bell_.answer())
                return Outcome::Rang;
            continue;
        }
        epoll_event events[2]{};
        const int ready = ::epoll_wait(static_cast<int>(waiter_), events, 2, *ms);
        if (ready < 0 && errno != EINTR)
            return Outcome::Failed;
        for (int i = 0; i < ready; ++i)
            if (events[i].data.fd == bell && bell_.answer())
                return Outcome::Rang;
    }
}

} // namespace hubora::net
