#include "platform/connection_ends.h"

#include "platform/accepted_ends.h"

#include <cstring>
#include <utility>

namespace hubora::net {
namespace {

using native::handle;

int localName(native::Handle h, sockaddr* addr, native::AddressLength* len) {
    return ::getsockname(h, addr, len);
}

int peerName(native::Handle h, sockaddr* addr, native::AddressLength* len) {
    return ::getpeername(h, addr, len);
}

struct Named {
    int family = 0;
    Endpoint end;
};

std::optional<Named> namedBy(const sockaddr_storage& addr) {
    Named named{.family = addr.ss_family, .end = {}};
    if (addr.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&addr);
        std::memcpy(named.end.address.data(), &v4->sin_addr, sizeof v4->sin_addr);
        named.end.port = ntohs(v4->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&addr);
        std::memcpy(named.end.address.data(), &v6->sin6_addr, sizeof v6->sin6_addr);
        named.end.port = ntohs(v6->sin6_port);
    } else {
        return std::nullopt;
    }
    return named;
}

using NameCall = int (*)(native::Handle, sockaddr*, native::AddressLength*);

std::optional<Named> nameOf(const Socket& s, NameCall call) {
    sockaddr_storage addr{};
    native::AddressLength len = sizeof addr;
    if (call(handle(s), reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return std::nullopt;
    return namedBy(addr);
}

std::optional<ConnectionEnds> joined(const std::optional<Named>& local,
                                     const std::optional<Named>& peer) {
    if (!local || !peer || local->family != peer->family)
        return std::nullopt;
    return ConnectionEnds{
        .ipv6 = local->family == AF_INET6, .local = local->end, .peer = peer->end};
}

bool isUnspecified(const ConnectionEnds& ends) {
    constexpr std::array<std::uint8_t, 16> kNone{};
    return std::memcmp(ends.local.address.data(), kNone.data(), ends.ipv6 ? 16 : 4) == 0;
}

} // namespace

std::optional<ConnectionEnds> connectionEnds(const Socket& s) {
    return joined(nameOf(s, localName), nameOf(s, peerName));
}

Connection connectionOf(Socket s) {
    auto ends = connectionEnds(s);
    return {std::move(s), ends};
}

bool peerIsLoopback(const ConnectionEnds& ends) {
    if (!ends.ipv6)
        return ends.peer.address[0] == 127;
    constexpr std::array<std::uint8_t, 16> kLoopback{0, 0, 0, 0, 0, 0, 0, 0,
                                                     0, 0, 0, 0, 0, 0, 0, 1};
    return ends.peer.address == kLoopback;
}

std::optional<ConnectionEnds> listenerEnd(const Socket& listener) {
    const auto local = nameOf(listener, localName);
    if (!local)
        return std::nullopt;
    const ConnectionEnds ends{.ipv6 = local->family == AF_INET6, .local = local->end, .peer = {}};
    if (isUnspecified(ends))
        return std::nullopt;
    return ends;
}

std::optional<ConnectionEnds> acceptedEnds(const std::optional<ConnectionEnds>& listener,
                                           const Socket& accepted, const sockaddr_storage& peer) {
    if (!listener)
        return connectionEnds(accepted);
    const int family = listener->ipv6 ? AF_INET6 : AF_INET;
    return joined(Named{.family = family, .end = listener->local}, namedBy(peer));
}

} // namespace hubora::net
