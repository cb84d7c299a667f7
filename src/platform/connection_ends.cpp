#include "platform/connection_ends.h"

#include "native_socket.h"

#include <cstring>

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

using NameCall = int (*)(native::Handle, sockaddr*, native::AddressLength*);

std::optional<Named> nameOf(const Socket& s, NameCall call) {
    sockaddr_storage addr{};
    native::AddressLength len = sizeof addr;
    if (call(handle(s), reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return std::nullopt;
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

} // namespace

std::optional<ConnectionEnds> connectionEnds(const Socket& s) {
    const auto local = nameOf(s, localName);
    const auto peer = nameOf(s, peerName);
    if (!local || !peer || local->family != peer->family)
        return std::nullopt;
    return ConnectionEnds{
        .ipv6 = local->family == AF_INET6, .local = local->end, .peer = peer->end};
}

} // namespace hubora::net
