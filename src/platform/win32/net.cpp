#include "native_socket.h"

namespace hubora::net {
namespace {

using native::handle;

int clampLength(std::size_t len) {
    return len > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(len);
}

Socket adopt(SOCKET s) {
    return Socket(s == INVALID_SOCKET ? kNoSocket : static_cast<NativeSocket>(s));
}

long receiveWith(const Socket& s, char* buf, std::size_t len, int flags) {
    const int n = ::recv(handle(s), buf, clampLength(len), flags);
    return n == SOCKET_ERROR ? -1 : n;
}

} // namespace

Socket native::openSocket(int type) {
    // Accepted sockets inherit these flags; receive and send time-outs only work on overlapped
    // sockets, and children started later must not inherit the agent's sockets.
    return adopt(::WSASocketW(AF_INET, type, 0, nullptr, 0,
                              WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT));
}

void native::claimPort(const Socket& listener) {
    // Without exclusive use another program could bind the same port beside us.
    BOOL exclusive = TRUE;
    ::setsockopt(handle(listener), SOL_SOCKET, SO_EXCLUSIVEADDRUSE,
                 reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
}

void Socket::close() {
    if (valid())
        ::closesocket(static_cast<SOCKET>(release()));
}

void startup() {
    WSADATA data;
    ::WSAStartup(MAKEWORD(2, 2), &data);
}

std::optional<Socket> accept(const Socket& listener) {
    Socket c = adopt(::accept(handle(listener), nullptr, nullptr));
    if (!c.valid())
        return std::nullopt;
    return c;
}

long receive(const Socket& s, char* buf, std::size_t len) {
    return receiveWith(s, buf, len, 0);
}

long peek(const Socket& s, char* buf, std::size_t len) {
    return receiveWith(s, buf, len, MSG_PEEK);
}

long receiveNow(const Socket& s, char* buf, std::size_t len) {
    // Winsock has no per-call non-blocking flag: ask first, then read what is there.
    return waitReadable(s, std::chrono::milliseconds::zero()) ? receive(s, buf, len) : kNothingYet;
}

std::size_t pendingBytes(const Socket& s) {
    u_long n = 0;
    return ::ioctlsocket(handle(s), FIONREAD, &n) == 0 ? n : 0;
}

bool sendAll(const Socket& s, std::string_view data, bool) {
    while (!data.empty()) {
        const int n = ::send(handle(s), data.data(), clampLength(data.size()), 0);
        if (n == SOCKET_ERROR || n <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void setTimeouts(const Socket& s, std::chrono::milliseconds receive,
                 std::chrono::milliseconds send) {
    const DWORD r = static_cast<DWORD>(receive.count()), w = static_cast<DWORD>(send.count());
    ::setsockopt(handle(s), SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&r), sizeof r);
    ::setsockopt(handle(s), SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&w), sizeof w);
}

void shutdownSend(const Socket& s) {
    ::shutdown(handle(s), SD_SEND);
}

} // namespace hubora::net
