#pragma once
// The WebSocket opening handshake's proof of receipt: base64(SHA-1(key + GUID)).

#include <string>
#include <string_view>

namespace hubora {

// The 20-byte SHA-1 digest of `data`.
std::string sha1Digest(std::string_view data);
// The Sec-WebSocket-Accept value for a Sec-WebSocket-Key value.
std::string websocketAccept(std::string_view key);

} // namespace hubora
