#pragma once
// The server side of the WebSocket opening handshake (version 13): checking the upgrade request
// and the 101 answer. No subprotocol, no extension.

#include "server/request_head.h"

#include <optional>
#include <string>
#include <string_view>

namespace hubora {

// The key as sent, when the head is a valid upgrade; nothing when it is not GET, older than
// HTTP/1.1, Connection without "Upgrade", Upgrade not "websocket", version not 13, has no key,
// or has a malformed header line. The origin is the origin policy's business, on the same head.
std::optional<std::string> upgradeKey(const RequestHead& head);

std::string switchingProtocolsAnswer(std::string_view key);

} // namespace hubora
