#pragma once
// The four-tuple of a connected TCP socket, in the form the systems' connection tables use.
// Connections an acceptor takes carry theirs from the accept itself; any other socket's are read
// from the socket.

#include <array>
#include <cstdint>
#include <optional>

namespace hubora::net {

class Socket;

struct Endpoint {
    // The address in network byte order: 4 bytes used for IPv4, all 16 for IPv6.
    std::array<std::uint8_t, 16> address{};
    std::uint16_t port = 0; // host byte order

    bool operator==(const Endpoint&) const = default;
};

struct ConnectionEnds {
    bool ipv6 = false;
    Endpoint local;
    Endpoint peer;

    bool operator==(const ConnectionEnds&) const = default;
};

// Empty when the socket is not a connected IPv4 or IPv6 one.
std::optional<ConnectionEnds> connectionEnds(const Socket& s);

// Whether the peer is 127.0.0.0/8 or ::1.
bool peerIsLoopback(const ConnectionEnds& ends);

} // namespace hubora::net
