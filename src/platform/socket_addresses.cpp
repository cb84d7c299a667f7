// The socket operations that read the same on both platforms: addresses, listening,
// connecting and the route probe. Each platform's native_socket.h supplies the
// types and the few calls that differ.
#include "native_socket.h"

namespace hubora::net {
namespace {

using native::handle;

sockaddr_in loopbackAddress(std::uint16_t port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

const sockaddr* asGeneric(const sockaddr_in& addr) {
    return reinterpret_cast<const sockaddr*>(&addr);
}

} // namespace

std::optional<Socket> listenLoopback(std::uint16_t port, int backlog) {
    Socket s = native::openSocket(SOCK_STREAM);
    if (!s.valid())
        return std::nullopt;
    native::claimPort(s);
    const sockaddr_in addr = loopbackAddress(port);
    if (::bind(handle(s), asGeneric(addr), sizeof addr) != 0 || ::listen(handle(s), backlog) != 0)
        return std::nullopt;
    return s;
}

std::optional<std::uint16_t> localPort(const Socket& s) {
    sockaddr_in addr{};
    native::AddressLength len = sizeof addr;
    if (::getsockname(handle(s), reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        addr.sin_family != AF_INET)
        return std::nullopt;
    return ntohs(addr.sin_port);
}

std::optional<Socket> connectLoopback(std::uint16_t port) {
    Socket s = native::openSocket(SOCK_STREAM);
    if (!s.valid())
        return std::nullopt;
    const sockaddr_in addr = loopbackAddress(port);
    if (::connect(handle(s), asGeneric(addr), sizeof addr) != 0)
        return std::nullopt;
    return s;
}

std::string routeProbeAddress() {
    Socket s = native::openSocket(SOCK_DGRAM);
    if (!s.valid())
        return {};
    sockaddr_in any{};
    any.sin_family = AF_INET;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(80);
    ::inet_pton(AF_INET, "8.8.8.8", &target.sin_addr);
    sockaddr_in local{};
    native::AddressLength len = sizeof local;
    char text[INET_ADDRSTRLEN] = {};
    if (::bind(handle(s), asGeneric(any), sizeof any) != 0 ||
        ::connect(handle(s), asGeneric(target), sizeof target) != 0 ||
        ::getsockname(handle(s), reinterpret_cast<sockaddr*>(&local), &len) != 0 ||
        !::inet_ntop(AF_INET, &local.sin_addr, text, sizeof text))
        return {};
    return text;
}

} // namespace hubora::net
