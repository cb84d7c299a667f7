#include "platform/net.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace hubora::net {
namespace {

SOCKET sock(const Socket& s) { return static_cast<SOCKET>(s.get()); }

sockaddr_in loopbackAddress(std::uint16_t port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

Socket adopt(SOCKET s) { return Socket(s == INVALID_SOCKET ? kNoSocket : static_cast<NativeSocket>(s)); }

int clampLength(std::size_t len) { return len > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(len); }

} // namespace

void Socket::close() {
    if (valid())
        ::closesocket(static_cast<SOCKET>(release()));
}

void startup() {
    WSADATA data;
    ::WSAStartup(MAKEWORD(2, 2), &data);
}

std::optional<Socket> listenLoopback(std::uint16_t port, int backlog) {
    // Accepted sockets inherit these flags; receive and send time-outs only work on overlapped
    // sockets, and children started later must not inherit the listener.
    Socket s = adopt(::WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0,
                                  WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT));
    if (!s.valid())
        return std::nullopt;
    // Without exclusive use another program could bind the same port beside us.
    BOOL exclusive = TRUE;
    ::setsockopt(sock(s), SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive),
                 sizeof exclusive);
    const sockaddr_in addr = loopbackAddress(port);
    if (::bind(sock(s), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(sock(s), backlog) != 0)
        return std::nullopt;
    return s;
}

std::optional<std::uint16_t> localPort(const Socket& s) {
    sockaddr_in addr{};
    int len = sizeof addr;
    if (::getsockname(sock(s), reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        addr.sin_family != AF_INET)
        return std::nullopt;
    return ntohs(addr.sin_port);
}

std::optional<Socket> accept(const Socket& listener) {
    Socket c = adopt(::accept(sock(listener), nullptr, nullptr));
    if (!c.valid())
        return std::nullopt;
    return c;
}

std::optional<Socket> connectLoopback(std::uint16_t port) {
    Socket s = adopt(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (!s.valid())
        return std::nullopt;
    const sockaddr_in addr = loopbackAddress(port);
    if (::connect(sock(s), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0)
        return std::nullopt;
    return s;
}

long receive(const Socket& s, char* buf, std::size_t len) {
    const int n = ::recv(sock(s), buf, clampLength(len), 0);
    return n == SOCKET_ERROR ? -1 : n;
}

long peek(const Socket& s, char* buf, std::size_t len) {
    const int n = ::recv(sock(s), buf, clampLength(len), MSG_PEEK);
    return n == SOCKET_ERROR ? -1 : n;
}

std::size_t pendingBytes(const Socket& s) {
    u_long n = 0;
    return ::ioctlsocket(sock(s), FIONREAD, &n) == 0 ? n : 0;
}

bool sendAll(const Socket& s, std::string_view data, bool) {
    while (!data.empty()) {
        const int n = ::send(sock(s), data.data(), clampLength(data.size()), 0);
        if (n == SOCKET_ERROR || n <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void setTimeouts(const Socket& s, std::chrono::milliseconds receive,
                 std::chrono::milliseconds send) {
    const DWORD r = static_cast<DWORD>(receive.count()), w = static_cast<DWORD>(send.count());
    ::setsockopt(sock(s), SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&r), sizeof r);
    ::setsockopt(sock(s), SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&w), sizeof w);
}

void shutdownSend(const Socket& s) { ::shutdown(sock(s), SD_SEND); }

bool peerIsLoopback(const Socket& s) {
    sockaddr_storage addr{};
    int len = sizeof addr;
    if (::getpeername(sock(s), reinterpret_cast<sockaddr*>(&addr), &len) != 0)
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
    Socket s = adopt(::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP));
    if (!s.valid())
        return {};
    sockaddr_in any{};
    any.sin_family = AF_INET;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(80);
    ::inet_pton(AF_INET, "8.8.8.8", &target.sin_addr);
    sockaddr_in local{};
    int len = sizeof local;
    char text[INET_ADDRSTRLEN] = {};
    if (::bind(sock(s), reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0 ||
        ::connect(sock(s), reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0 ||
        ::getsockname(sock(s), reinterpret_cast<sockaddr*>(&local), &len) != 0 ||
        !::inet_ntop(AF_INET, &local.sin_addr, text, sizeof text))
        return {};
    return text;
}

} // namespace hubora::net
