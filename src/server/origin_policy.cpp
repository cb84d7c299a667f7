#include "server/origin_policy.h"

#include "core/text.h"
#include "server/request_head.h"

namespace hubora {
namespace {

bool isPort(std::string_view text) {
    const auto value = text.empty() || text[0] == '+' ? std::nullopt : parseUnsigned(text);
    return value && *value <= 65535;
}

// host, then nothing or ":" and a port.
bool hostWithOptionalPort(std::string_view text, std::string_view host) {
    if (!startsWith(text, host))
        return false;
    text.remove_prefix(host.size());
    return text.empty() || (text[0] == ':' && isPort(text.substr(1)));
}

bool isLocalWebOrigin(std::string_view o) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (!startsWith(o, scheme))
            continue;
        const std::string_view rest = o.substr(scheme.size());
        return hostWithOptionalPort(rest, "localhost") || hostWithOptionalPort(rest, "127.0.0.1");
    }
    return false;
}

} // namespace

bool isOriginAllowed(const std::optional<std::string>& origin, const OriginRules& rules) {
    if (!origin)
        return true;
    const std::string o = asciiLower(*origin);
    return isLocalWebOrigin(o) || startsWith(o, "tauri://") ||
           endsWith(o, "." + rules.vendorDomain) || o == "https://" + rules.vendorDomain ||
           endsWith(o, "." + rules.vendorDomain2);
}

bool isLoopbackHost(std::string_view host) {
    const std::string h = asciiLower(host);
    return hostWithOptionalPort(h, "127.0.0.1") || hostWithOptionalPort(h, "localhost") ||
           hostWithOptionalPort(h, "[::1]");
}

Refusal checkRequest(std::string_view head, std::string_view path,
                     const std::optional<std::string>& origin, const OriginRules& rules) {
    if (const auto host = headerValue(head, "host:"); host && !isLoopbackHost(*host))
        return Refusal::Host;
    if (!isOriginAllowed(origin, rules))
        return Refusal::Origin;
    // Without an Origin a browser still tells a cross-site image or link apart; those must not
    // reach the API.
    if (!origin && startsWith(path, "/v1/")) {
        const auto site = headerValue(head, "sec-fetch-site:");
        if (site && asciiLower(*site) == "cross-site")
            return Refusal::Origin;
    }
    return Refusal::None;
}

} // namespace hubora
