#pragma once
// The four-tuple of a connected TCP socket, read from the socket itself, in the form the
// systems' connection tables use.

#include "platform/net.h"

#include <array>
#include <cstdint>
#include <optional>

namespace hubora::net {

struct Endpoint {
    // The address in network byte order: 4 bytes used for IPv4, all 16 for IPv6.
    std::array<std::uint8_t, 16> address{};
    std::uint16_t port = 0; // host byte order
};

struct ConnectionEnds {
    bool ipv6 = false;
    Endpoint local;
    Endpoint peer;
};

// Empty when the socket is not a connected IPv4 or IPv6 one.
std::optional<ConnectionEnds> connectionEnds(const Socket& s);

} // namespace hubora::net
