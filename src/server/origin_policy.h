#pragma once
// Which web pages may drive the agent, and which requests are refused before any route runs.

#include "server/request_head.h"

#include <optional>
#include <string>
#include <string_view>

namespace hubora {

struct OriginRules {
    std::string vendorDomain; // lower-case host name without a leading dot
    std::string vendorDomain2;
};

// An absent origin is allowed; otherwise the lower-cased origin must be a local web origin, the
// desktop shell exactly, or the vendor domains and their subdomains over https. A value holding
// a control character or a space is never allowed, so it can never be echoed into an answer.
bool isOriginAllowed(const std::optional<std::string_view>& origin, const OriginRules& rules);

// Whether a Host header value names the loopback interface (127.0.0.1, localhost or [::1],
// optionally with a port). Pages on other host names that resolve here (DNS rebinding) fail it.
bool isLoopbackHost(std::string_view host);

enum class Refusal { None, Host, Origin };

// The request-level verdict, from the whole parsed head.
Refusal checkRequest(const RequestHead& head, const OriginRules& rules);

} // namespace hubora
