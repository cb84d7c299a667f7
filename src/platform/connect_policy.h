#pragma once
// Which addresses an outbound request may connect to. Addresses a web page or a feed names must
// never make the agent call itself, a service that listens only on this computer, or something
// on the local link: those are refused on the address actually connected to, after name
// resolution, on every redirect hop. Private LAN addresses stay reachable (a calendar on a home
// server). The HTTP clients of both platforms apply this policy; it decides, they connect.

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

struct sockaddr;

namespace hubora {

// An IPv4 or IPv6 address; an IPv4-mapped IPv6 address is held as the IPv4 address it maps.
struct IpAddress {
    bool v6 = false;
    std::array<std::uint8_t, 16> bytes{}; // IPv4 uses the first 4

    bool operator==(const IpAddress&) const = default;
};

// "93.184.216.34", "::1", "::ffff:127.0.0.1" (brackets not included); nothing for other text.
std::optional<IpAddress> parseIpAddress(std::string_view text);

struct SocketEndpoint {
    IpAddress address;
    std::uint16_t port = 0;
};

// The address and port of an IPv4 or IPv6 socket address; nothing for other families.
std::optional<SocketEndpoint> endpointOf(const sockaddr* address);

// A loopback endpoint exempted for tests. Without an address it stands for every loopback
// address ("localhost:9000").
struct AllowedEndpoint {
    std::optional<IpAddress> address;
    std::uint16_t port = 0;

    bool operator==(const AllowedEndpoint&) const = default;
};

// "127.0.0.1:9000,[::1]:9001,localhost:9002". Pieces that are not a loopback host with a port
// are skipped: only loopback endpoints can be exempted.
std::vector<AllowedEndpoint> parseAllowedEndpoints(std::string_view text);

// What a refused connection reports as its transport failure.
inline constexpr std::string_view kRefusedAddressFailure = "Connection to a local address refused";

class ConnectPolicy {
public:
    explicit ConnectPolicy(std::vector<AllowedEndpoint> allowed = {})
        : allowed_(std::move(allowed)) {}
    ConnectPolicy(const ConnectPolicy&) = delete;
    ConnectPolicy& operator=(const ConnectPolicy&) = delete;

    // The agent's own listening port, known once it is bound: never reachable on a local-only
    // address, whatever is exempted or trusted.
    void setOwnPort(std::uint16_t port) { ownPort_.store(port); }

    // Whether a connection to `endpoint` may be made. `trusted`: the first hop to a configured
    // service, which is used as configured.
    bool permits(const SocketEndpoint& endpoint, bool trusted) const;

private:
    bool isOwnPort(const SocketEndpoint& endpoint) const;
    bool isAllowed(const SocketEndpoint& endpoint) const;

    const std::vector<AllowedEndpoint> allowed_;
    std::atomic<std::uint16_t> ownPort_{0};
};

} // namespace hubora
