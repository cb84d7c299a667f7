#include "server/origin_policy.h"

#include "core/text.h"

namespace hubora {
namespace {

bool isPort(std::string_view text) {
    const auto value = text.empty() || text[0] == '+' ? std::nullopt : parseUnsigned(text);
    return value && *value <= 65535;
}

// host, then nothing or ":" and a port.
bool hostWithOptionalPort(std::string_view text, std::string_view host) {
    if (!text.starts_with(host))
        return false;
    text.remove_prefix(host.size());
    return text.empty() || (text[0] == ':' && isPort(text.substr(1)));
}

bool isLocalWebOrigin(std::string_view o) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (!o.starts_with(scheme))
            continue;
        const std::string_view rest = o.substr(scheme.size());
        return hostWithOptionalPort(rest, "localhost") || hostWithOptionalPort(rest, "127.0.0.1");
    }
    return false;
}

// Letters, digits, '-' and '.': nothing that could smuggle a user, a port or a path into what
// looks like a vendor host name.
bool isHostName(std::string_view host) {
    if (host.empty())
        return false;
    for (const char c : host)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'))
            return false;
    return true;
}

// The vendor's site or one of its subdomains, over https only: a plain http page of the vendor's
// could be answered by anyone on the user's network.
bool isVendorOrigin(std::string_view o, const OriginRules& rules) {
    constexpr std::string_view kHttps = "https://";
    if (!o.starts_with(kHttps))
        return false;
    const std::string_view host = o.substr(kHttps.size());
    if (!isHostName(host))
        return false;
    for (const std::string& domain : {rules.vendorDomain, rules.vendorDomain2})
        if (!domain.empty() && (host == domain || host.ends_with("." + domain)))
            return true;
    return false;
}

bool hasControlOrSpace(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return true;
    return false;
}

} // namespace

bool isOriginAllowed(const std::optional<std::string_view>& origin, const OriginRules& rules) {
    if (!origin)
        return true;
    if (hasControlOrSpace(*origin))
        return false;
    const std::string o = asciiLower(*origin);
    return isLocalWebOrigin(o) || o == "tauri://localhost" || isVendorOrigin(o, rules);
}

bool isLoopbackHost(std::string_view host) {
    const std::string h = asciiLower(host);
    return hostWithOptionalPort(h, "127.0.0.1") || hostWithOptionalPort(h, "localhost") ||
           hostWithOptionalPort(h, "[::1]");
}

Refusal checkRequest(const RequestHead& head, const OriginRules& rules) {
    if (const auto host = head.field("host"); host && !isLoopbackHost(*host))
        return Refusal::Host;
    const auto origin = head.field("origin");
    if (!isOriginAllowed(origin, rules))
        return Refusal::Origin;
    // Without an Origin a browser still tells a cross-site image or link apart; those must not
    // reach the API.
    if (!origin && head.path.starts_with("/v1/")) {
        const auto site = head.field("sec-fetch-site");
        if (site && asciiLower(*site) == "cross-site")
            return Refusal::Origin;
    }
    return Refusal::None;
}

} // namespace hubora
