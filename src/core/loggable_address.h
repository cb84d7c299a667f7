#pragma once
// What of an outbound address may be written to the log: its scheme and host, with the port
// when one is named. The path and query of a feed or calendar address can carry a private
// token, and user information carries a password, so neither is ever kept.

#include <string>
#include <string_view>

namespace hubora {

// "https://user:pw@example.com:8443/feed?token=1" -> "https://example.com:8443"; text that is
// not an absolute address gives "(address)".
std::string loggableAddress(std::string_view url);

} // namespace hubora
