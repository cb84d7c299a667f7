#pragma once
// Which web pages may drive the agent, and which requests are refused before any route runs.

#include "server/request_head.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hubora {

struct OriginRules {
    std::string vendorDomain; // lower-case host name without a leading dot
    std::string vendorDomain2;
    // The port this agent serves on, set once the listener is bound and before it starts: the
    // only port a local web origin may have. 0 until then, when no local origin is allowed.
    std::uint16_t ownPort = 0;
    // Further origins allowed exactly, ASCII case aside (a developer's page server).
    std::vector<std::string> devOrigins = {};
};

// An absent origin is allowed; otherwise the lower-cased origin must be a local web origin on
// the agent's own port, the desktop shell exactly, the vendor domains and their subdomains over
// https, or one of the developer's origins. A value holding a control character or a space is
// never allowed, so it can never be echoed into an answer.
bool isOriginAllowed(const std::optional<std::string_view>& origin, const OriginRules& rules);

// Whether a Host header value names the loopback interface (127.0.0.1, localhost or [::1],
// optionally with a port). Pages on other host names that resolve here (DNS rebinding) fail it.
bool isLoopbackHost(std::string_view host);

// What a browser says it will do with the answer (Sec-Fetch-Dest). Fetch: fetch() or
// XMLHttpRequest ("empty"), or a client that is no browser (no such field).
enum class Destination { Fetch, Image, WebSocket, Other };
Destination destinationOf(const RequestHead& head);

enum class Refusal { None, Host, Origin, Framing };

// The request-level verdict, from the whole parsed head. An API request a browser makes must be
// a fetch or `otherLoad`, the one other kind of load the target may answer (the statistics
// stream a WebSocket; an ordinary request an image, which the routes that serve no pictures
// refuse in turn). A body announced by Transfer-Encoding, or by Content-Length fields that
// disagree, has no single reading: Framing.
Refusal checkRequest(const RequestHead& head, const OriginRules& rules, Destination otherLoad);

} // namespace hubora
