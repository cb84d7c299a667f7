#include "platform/net.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace hubora::net {
namespace {

int fd(const Socket& s) { return static_cast<int>(s.get()); }

sockaddr_in loopbackAddress(std::uint16_t port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

timeval toTimeval(std::chrono::milliseconds ms) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(ms.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((ms.count() % 1000) * 1000);
    return tv;
}

} // namespace

void Socket::close() {
    if (valid())
        ::close(static_cast<int>(release()));
}

void startup() {
    // A peer that vanishes mid-answer must cost a failed send, not the process.
    std::signal(SIGPIPE, SIG_IGN);
}

std::optional<Socket> listenLoopback(std::uint16_t port, int backlog) {
    Socket s(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd(s) < 0)
        return std::nullopt;
    // Connections of an earlier run still in TIME_WAIT must not keep a restarted agent off its
    // port; another live listener still makes the bind fail.
    const int reuse = 1;
    ::setsockopt(fd(s), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    const sockaddr_in addr = loopbackAddress(port);
    if (::bind(fd(s), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd(s), backlog) != 0)
        return std::nullopt;
    return s;
}

std::optional<std::uint16_t> localPort(const Socket& s) {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    if (::getsockname(fd(s), reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        addr.sin_family != AF_INET)
        return std::nullopt;
    return ntohs(addr.sin_port);
}

std::optional<Socket> accept(const Socket& listener) {
    const int c = ::accept4(fd(listener), nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0)
        return std::nullopt;
    return Socket(c);
}

std::optional<Socket> connectLoopback(std::uint16_t port) {
    Socket s(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd(s) < 0)
        return std::nullopt;
    const sockaddr_in addr = loopbackAddress(port);
    if (::connect(fd(s), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0)
        return std::nullopt;
    return s;
}

long receive(const Socket& s, char* buf, std::size_t len) {
    ssize_t n;
    do {
        n = ::recv(fd(s), buf, len, 0);
    } while (n < 0 && errno == EINTR);
    return n < 0 ? -1 : static_cast<long>(n);
}

long peek(const Socket& s, char* buf, std::size_t len) {
    ssize_t n;
    do {
        n = ::recv(fd(s), buf, len, MSG_PEEK);
    } while (n < 0 && errno == EINTR);
    return n < 0 ? -1 : static_cast<long>(n);
}

std::size_t pendingBytes(const Socket& s) {
    int n = 0;
    return ::ioctl(fd(s), FIONREAD, &n) == 0 && n > 0 ? static_cast<std::size_t>(n) : 0;
}

bool sendAll(const Socket& s, std::string_view data, bool more) {
    const int flags = MSG_NOSIGNAL | (more ? MSG_MORE : 0);
    while (!data.empty()) {
        const ssize_t n = ::send(fd(s), data.data(), data.size(), flags);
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
    ::setsockopt(fd(s), SOL_SOCKET, SO_RCVTIMEO, &r, sizeof r);
    ::setsockopt(fd(s), SOL_SOCKET, SO_SNDTIMEO, &w, sizeof w);
}

void shutdownSend(const Socket& s) { ::shutdown(fd(s), SHUT_WR); }

bool peerIsLoopback(const Socket& s) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getpeername(fd(s), reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return false;
    if (addr.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&addr);
        return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
    }
    if (addr.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&addr);
        return IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
    }
    return false;
}

std::string routeProbeAddress() {
    Socket s(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (fd(s) < 0)
        return {};
    sockaddr_in any{};
    any.sin_family = AF_INET;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(80);
    ::inet_pton(AF_INET, "8.8.8.8", &target.sin_addr);
    sockaddr_in local{};
    socklen_t len = sizeof local;
    char text[INET_ADDRSTRLEN] = {};
    if (::bind(fd(s), reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0 ||
        ::connect(fd(s), reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0 ||
        ::getsockname(fd(s), reinterpret_cast<sockaddr*>(&local), &len) != 0 ||
        !::inet_ntop(AF_INET, &local.sin_addr, text, sizeof text))
        return {};
    return text;
}

} // namespace hubora::net
