#pragma once
// Sockets: blocking TCP on the loopback interface plus the UDP route probe. One implementation
// per platform; everything above this header is platform-neutral.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <vector>

namespace hubora::net {

using NativeSocket = std::intptr_t;
inline constexpr NativeSocket kNoSocket = -1;

// Owns one socket and closes it when destroyed.
class Socket {
public:
    Socket() = default;
    explicit Socket(NativeSocket s) : s_(s) {}
    Socket(Socket&& o) noexcept : s_(o.release()) {}
    Socket& operator=(Socket&& o) noexcept {
        if (this != &o) {
            close();
            s_ = o.release();
        }
        return *this;
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() { close(); }

    NativeSocket get() const { return s_; }
    bool valid() const { return s_ != kNoSocket; }
    NativeSocket release() {
        const NativeSocket s = s_;
        s_ = kNoSocket;
        return s;
    }
    // The one operation that differs between the platforms.
    void close();

private:
    NativeSocket s_ = kNoSocket;
};

// Once per process before any other call (Winsock needs it).
void startup();

// A TCP socket bound to 127.0.0.1:port and listening; port 0 picks a free port.
std::optional<Socket> listenLoopback(std::uint16_t port, int backlog);
std::optional<std::uint16_t> localPort(const Socket& s);
std::optional<Socket> accept(const Socket& listener);
std::optional<Socket> connectLoopback(std::uint16_t port);

// One receive call: the number of bytes, 0 when the peer has closed, -1 on failure or time-out.
long receive(const Socket& s, char* buf, std::size_t len);
long peek(const Socket& s, char* buf, std::size_t len);
// Bytes already received and not yet read; 0 when unknown.
std::size_t pendingBytes(const Socket& s);

// Sends everything or fails. `more` tells the kernel further data follows at once, so a head and
// a body sent one after the other can share a segment.
bool sendAll(const Socket& s, std::string_view data, bool more = false);

// Whether bytes (or the peer's close) can be read at once or within `timeout`.
bool waitReadable(const Socket& s, std::chrono::milliseconds timeout);
// The positions in `sockets` of those that became readable, closed or failed within `timeout`;
// empty when none did.
std::vector<std::size_t> readableAmong(std::span<const Socket* const> sockets,
                                       std::chrono::milliseconds timeout);

// Time-outs for blocking receive and send calls; zero means none.
void setTimeouts(const Socket& s, std::chrono::milliseconds receive, std::chrono::milliseconds send);

void shutdownSend(const Socket& s);

// Whether the connected peer is 127.0.0.0/8 or ::1; false when the address cannot be read.
bool peerIsLoopback(const Socket& s);

// The local IPv4 address that routes to the internet (no packet is sent); empty on failure.
std::string routeProbeAddress();

} // namespace hubora::net
