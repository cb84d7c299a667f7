#pragma once
// A minimal WebSocket client over raw sockets, enough to watch the statistics stream.

#include "platform/net.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hubora::test {

inline constexpr std::string_view kSampleKey = "dGhlIHNhbXBsZSBub25jZQ==";

// An upgrade request for /v1/stats with the sample key; `extra` lines (each ending in CR LF)
// are added before the empty line.
std::string upgradeRequest(std::string_view extra = "");

struct WsFrame {
    std::uint8_t first = 0; // FIN bit and opcode
    bool masked = false;
    std::string payload;
};

class WsClient {
public:
    // Connects and sends `request`.
    WsClient(std::uint16_t port, std::string_view request);
    // The answer head up to its empty line; empty if the connection ended first.
    std::string readHead(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // The next frame; nothing if the connection ended or the time-out passed first. Pings on the
    // way are answered with their pong, as a browser does, and not returned.
    std::optional<WsFrame> readFrame(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Whatever remains until the peer closes.
    std::string readRest(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    net::Socket& socket() { return socket_; }

private:
    bool fill(std::size_t size, std::chrono::milliseconds timeout);
    std::optional<WsFrame> readAnyFrame(std::chrono::milliseconds timeout);
    net::Socket socket_;
    std::string buffer_;
};

} // namespace hubora::test
