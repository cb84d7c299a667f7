#include "native_socket.h"

#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace hubora::net {
namespace {

using native::handle;

timeval toTimeval(std::chrono::milliseconds ms) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(ms.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((ms.count() % 1000) * 1000);
    return tv;
}

long receiveWith(const Socket& s, char* buf, std::size_t len, int flags) {
    ssize_t n;
    do {
        n = ::recv(handle(s), buf, len, flags);
    } while (n < 0 && errno == EINTR);
    return n < 0 ? -1 : static_cast<long>(n);
}

} // namespace

Socket native::openSocket(int type) {
    return Socket(::socket(AF_INET, type | SOCK_CLOEXEC, 0));
}

void native::claimPort(const Socket& listener) {
    // Connections of an earlier run still in TIME_WAIT must not keep a restarted agent off its
    // port; another live listener still makes the bind fail.
    const int reuse = 1;
    ::setsockopt(handle(listener), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
}

void Socket::close() {
    if (valid())
        ::close(static_cast<int>(release()));
}

void startup() {
    // A peer that vanishes mid-answer must cost a failed send, not the process.
    std::signal(SIGPIPE, SIG_IGN);
    // The soft limit is often 1,024, which a burst of clients uses up; the hard one is ours to
    // take. Nothing here waits with select(), so descriptors above 1,024 are fine.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
}

std::optional<Socket> accept(const Socket& listener) {
    const int c = ::accept4(handle(listener), nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0)
        return std::nullopt;
    return Socket(c);
}

long receive(const Socket& s, char* buf, std::size_t len) {
    return receiveWith(s, buf, len, 0);
}

long peek(const Socket& s, char* buf, std::size_t len) {
    return receiveWith(s, buf, len, MSG_PEEK);
}

long receiveNow(const Socket& s, char* buf, std::size_t len) {
    const long n = receiveWith(s, buf, len, MSG_DONTWAIT);
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? kNothingYet : n;
}

std::size_t pendingBytes(const Socket& s) {
    int n = 0;
    return ::ioctl(handle(s), FIONREAD, &n) == 0 && n > 0 ? static_cast<std::size_t>(n) : 0;
}

bool sendAll(const Socket& s, std::string_view data, bool more) {
    const int flags = MSG_NOSIGNAL | (more ? MSG_MORE : 0);
    while (!data.empty()) {
        const ssize_t n = ::send(handle(s), data.data(), data.size(), flags);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void setTimeouts(const Socket& s, std::chrono::milliseconds receive,
                 std::chrono::milliseconds send) {
    const timeval r = toTimeval(receive), w = toTimeval(send);
    ::setsockopt(handle(s), SOL_SOCKET, SO_RCVTIMEO, &r, sizeof r);
    ::setsockopt(handle(s), SOL_SOCKET, SO_SNDTIMEO, &w, sizeof w);
}

void shutdownSend(const Socket& s) {
    ::shutdown(handle(s), SHUT_WR);
}

} // namespace hubora::net
