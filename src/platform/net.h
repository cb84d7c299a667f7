#pragma once
// Sockets: blocking TCP on the loopback interface plus the UDP route probe. One implementation
// per platform; everything above this header is platform-neutral.

#include "platform/connection_ends.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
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

// An accepted connection with its ends as the accept named them, so that serving it never asks
// the system for them again. No ends: not a TCP connection, or they could not be read.
struct Connection {
    Socket socket;
    std::optional<ConnectionEnds> ends;
};

// A socket accepted elsewhere, with its ends read from it.
Connection connectionOf(Socket s);

// Once per process before any other call: Winsock needs it, and on POSIX it lifts the soft limit
// on open descriptors to the hard one, since every connection and every waiting client holds one.
void startup();

// A TCP socket bound to 127.0.0.1:port and listening; port 0 picks a free port.
std::optional<Socket> listenLoopback(std::uint16_t port, int backlog);
std::optional<std::uint16_t> localPort(const Socket& s);
std::optional<Socket> accept(const Socket& listener);

// Several threads accepting on one listener, each through an Acceptor of its own, which waits
// for a connection without waking the others (POSIX: an exclusive epoll wait; Windows: a poll
// of the listener). `shareListener` readies the listener for them once; the sockets they accept
// are blocking and carry the time-outs given there. True when the listener hands over only
// connections whose first bytes have arrived (or that stayed silent well past their connect),
// so waiting for a newcomer's first bytes is never worth a worker's time.
bool shareListener(const Socket& listener, std::chrono::milliseconds receiveTimeout,
                   std::chrono::milliseconds sendTimeout);

// Wakes one thread waiting in Acceptor::accept, for work that does not come through the
// listener. Each ring is answered once.
class Doorbell {
public:
    Doorbell();
    ~Doorbell();
    Doorbell(const Doorbell&) = delete;
    Doorbell& operator=(const Doorbell&) = delete;

    void ring() const;
    // Takes one ring if there is one, without waiting.
    bool answer() const;
    NativeSocket handle() const { return bell_; }

private:
    NativeSocket bell_ = kNoSocket;
};

// How long an acceptor waits for a ring before it tries the listener again while the process is
// out of descriptors.
inline constexpr std::chrono::milliseconds kOutOfDescriptorsPause{50};

class Acceptor {
public:
    enum class Outcome { Accepted, Rang, TimedOut, Failed };

    Acceptor(const Socket& listener, const Doorbell& bell, std::chrono::milliseconds receiveTimeout,
             std::chrono::milliseconds sendTimeout);
    ~Acceptor();
    Acceptor(const Acceptor&) = delete;
    Acceptor& operator=(const Acceptor&) = delete;

    // The next connection into `out`, with its ends, or a ring of the doorbell; `wait` bounds the
    // wait when given. A connection already waiting is taken without any wait. While the process is
    // out of descriptors the listener cannot give one, so rings are answered and the listener is
    // tried again every kOutOfDescriptorsPause: the connections rung for are what give descriptors
    // back. Failed: the system refused for another reason.
    Outcome accept(Connection& out, std::optional<std::chrono::milliseconds> wait);

private:
    const Socket& listener_;
    const Doorbell& bell_;
    // The listener's own end, which every connection accepted on it shares.
    std::optional<ConnectionEnds> listenerEnd_;
    // Set on each accepted socket where it does not inherit them from the listener.
    [[maybe_unused]] std::chrono::milliseconds receiveTimeout_;
    [[maybe_unused]] std::chrono::milliseconds sendTimeout_;
    NativeSocket waiter_ = kNoSocket; // the platform's wait handle, if it has one
};

// Makes the next `count` accepts on `listener` fail as they do when the process has no
// descriptor left, and returns how many of those arranged before were still to come; for tests
// only.
unsigned failNextAccepts(const Socket& listener, unsigned count);

std::optional<Socket> connectLoopback(std::uint16_t port);

// One receive call: the number of bytes, 0 when the peer has closed, -1 on failure or time-out.
long receive(const Socket& s, char* buf, std::size_t len);
long peek(const Socket& s, char* buf, std::size_t len);
// What has arrived, without waiting: the count, 0 when the peer has closed, kNothingYet when
// nothing is there, -1 on failure.
inline constexpr long kNothingYet = -2;
long receiveNow(const Socket& s, char* buf, std::size_t len);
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
void setTimeouts(const Socket& s, std::chrono::milliseconds receive,
                 std::chrono::milliseconds send);

void shutdownSend(const Socket& s);

// The local IPv4 address that routes to the internet (no packet is sent); empty on failure.
std::string routeProbeAddress();

} // namespace hubora::net
