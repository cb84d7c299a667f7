#include "platform/connect_policy.h"

#include "core/text.h"
#include "native_socket.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace hubora {
namespace {

constexpr std::array<std::uint8_t, 12> kMappedPrefix = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};

IpAddress fromV4(const void* bytes) {
    IpAddress address;
    std::memcpy(address.bytes.data(), bytes, 4);
    return address;
}

// An IPv4-mapped address reaches the IPv4 address it carries, so it is judged as that address.
IpAddress fromV6(const void* bytes) {
    IpAddress address;
    address.v6 = true;
    std::memcpy(address.bytes.data(), bytes, 16);
    if (std::equal(kMappedPrefix.begin(), kMappedPrefix.end(), address.bytes.begin()))
        return fromV4(address.bytes.data() + 12);
    return address;
}

bool isLoopbackV6(const IpAddress& a) {
    return std::all_of(a.bytes.begin(), a.bytes.end() - 1, [](std::uint8_t b) { return b == 0; }) &&
           a.bytes[15] == 1;
}

bool isUnspecifiedV6(const IpAddress& a) {
    return std::all_of(a.bytes.begin(), a.bytes.end(), [](std::uint8_t b) { return b == 0; });
}

bool isLocalOnlyV4(const IpAddress& a) {
    const std::uint8_t first = a.bytes[0];
    return first == 127 || first == 0 || (first == 169 && a.bytes[1] == 254) ||
           (first & 0xf0) == 224;
}

bool isLocalOnlyV6(const IpAddress& a) {
    const bool linkLocal = a.bytes[0] == 0xfe && (a.bytes[1] & 0xc0) == 0x80;
    const bool multicast = a.bytes[0] == 0xff;
    return isLoopbackV6(a) || isUnspecifiedV6(a) || linkLocal || multicast;
}

bool isLoopbackAddress(const IpAddress& address) {
    return address.v6 ? isLoopbackV6(address) : address.bytes[0] == 127;
}

// Loopback, unspecified (0.0.0.0/8, ::), link-local (169.254.0.0/16, fe80::/10) or multicast
// (224.0.0.0/4, ff00::/8): nothing a fetched address may lead to.
bool isLocalOnlyAddress(const IpAddress& address) {
    return address.v6 ? isLocalOnlyV6(address) : isLocalOnlyV4(address);
}

std::optional<AllowedEndpoint> parseAllowedEndpoint(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const auto port = parseUnsigned(text.substr(colon + 1));
    if (!port || *port == 0 || *port > 65535)
        return std::nullopt;
    AllowedEndpoint endpoint{std::nullopt, static_cast<std::uint16_t>(*port)};
    std::string_view host = text.substr(0, colon);
    if (asciiEqualsIgnoringCase(host, "localhost"))
        return endpoint;
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    else if (host.find(':') != std::string_view::npos)
        return std::nullopt; // an IPv6 address needs its brackets before a port
    endpoint.address = parseIpAddress(host);
    if (!endpoint.address || !isLoopbackAddress(*endpoint.address))
        return std::nullopt;
    return endpoint;
}

} // namespace

std::optional<IpAddress> parseIpAddress(std::string_view text) {
    const std::string copy(text);
    unsigned char bytes[16] = {};
    if (::inet_pton(AF_INET, copy.c_str(), bytes) == 1)
        return fromV4(bytes);
    if (::inet_pton(AF_INET6, copy.c_str(), bytes) == 1)
        return fromV6(bytes);
    return std::nullopt;
}

std::optional<SocketEndpoint> endpointOf(const sockaddr* address) {
    if (!address)
        return std::nullopt;
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        return SocketEndpoint{fromV4(&v4->sin_addr), ntohs(v4->sin_port)};
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        return SocketEndpoint{fromV6(&v6->sin6_addr), ntohs(v6->sin6_port)};
    }
    return std::nullopt;
}

std::vector<AllowedEndpoint> parseAllowedEndpoints(std::string_view text) {
    std::vector<AllowedEndpoint> endpoints;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        if (auto endpoint = parseAllowedEndpoint(trim(text.substr(0, comma))))
            endpoints.push_back(*endpoint);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return endpoints;
}

bool ConnectPolicy::permits(const SocketEndpoint& endpoint, bool trusted) const {
    if (isOwnPort(endpoint))
        return false;
    return trusted || !isLocalOnlyAddress(endpoint.address) || isAllowed(endpoint);
}

bool ConnectPolicy::isOwnPort(const SocketEndpoint& endpoint) const {
    const std::uint16_t own = ownPort_.load();
    return own != 0 && endpoint.port == own && isLocalOnlyAddress(endpoint.address);
}

bool ConnectPolicy::isAllowed(const SocketEndpoint& endpoint) const {
    if (!isLoopbackAddress(endpoint.address))
        return false;
    return std::any_of(allowed_.begin(), allowed_.end(), [&](const AllowedEndpoint& a) {
        return a.port == endpoint.port && (!a.address || *a.address == endpoint.address);
    });
}

} // namespace hubora
