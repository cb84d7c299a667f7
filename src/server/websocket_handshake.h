#pragma once
// The server side of the WebSocket opening handshake (version 13): checking the upgrade request
// and the 101 answer. No subprotocol, no extension.

#include <optional>
#include <string>
#include <string_view>

namespace hubora {

struct UpgradeRequest {
    std::string path;                  // request target up to its '?'
    std::string key;                   // Sec-WebSocket-Key as sent
    std::optional<std::string> origin; // the first Origin field, if it is plain visible ASCII
};

// The head up to and including its empty line. Nothing when it is no valid upgrade: not GET,
// older than HTTP/1.1, Connection without "Upgrade", Upgrade not "websocket", version not 13,
// no key, or a malformed header line.
std::optional<UpgradeRequest> parseUpgradeRequest(std::string_view head);

std::string switchingProtocolsAnswer(std::string_view key);

} // namespace hubora
