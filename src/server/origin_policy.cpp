#include "server/origin_policy.h"

#include "core/text.h"

#include <algorithm>

namespace hubora {
namespace {

std::optional<std::uint16_t> portOf(std::string_view text) {
    const auto value = text.empty() || text[0] == '+' ? std::nullopt : parseUnsigned(text);
    if (!value || *value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(*value);
}

// host, then nothing or ":" and a port.
bool hostWithOptionalPort(std::string_view text, std::string_view host) {
    if (!text.starts_with(host))
        return false;
    text.remove_prefix(host.size());
    return text.empty() || (text[0] == ':' && portOf(text.substr(1)));
}

struct LocalScheme {
    std::string_view prefix;
    std::uint16_t defaultPort;
};

constexpr LocalScheme kLocalSchemes[] = {{"http://", 80}, {"https://", 443}};
constexpr std::string_view kLocalHosts[] = {"localhost", "127.0.0.1"};

// A page served from this computer counts only when it is served on the agent's own port: any
// other local web server (another user's, a development server showing untrusted content, one
// that took a port before the agent) is just another site. Without a port the scheme's own is
// meant.
bool isOwnLocalOrigin(std::string_view o, std::uint16_t ownPort) {
    for (const LocalScheme& scheme : kLocalSchemes) {
        if (!o.starts_with(scheme.prefix))
            continue;
        const std::string_view rest = o.substr(scheme.prefix.size());
        for (const std::string_view host : kLocalHosts) {
            if (!rest.starts_with(host))
                continue;
            const std::string_view port = rest.substr(host.size());
            const auto number = port.empty()            ? std::optional(scheme.defaultPort)
                                : port.starts_with(':') ? portOf(port.substr(1))
                                                        : std::nullopt;
            return ownPort != 0 && number == ownPort;
        }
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

bool isDevOrigin(std::string_view o, const OriginRules& rules) {
    return std::any_of(rules.devOrigins.begin(), rules.devOrigins.end(),
                       [&](const std::string& dev) { return asciiEqualsIgnoringCase(o, dev); });
}

bool hasControlOrSpace(std::string_view text) {
    return hasAsciiControl(text) || text.find(' ') != std::string_view::npos;
}

// Images, documents, frames, scripts and styles can be made to name any address, by any page or
// by content the page shows; only what the page's own code fetches may reach the API.
bool isLoadAllowed(const RequestHead& head, Destination otherLoad) {
    const Destination load = destinationOf(head);
    return !head.path.starts_with("/v1/") || load == Destination::Fetch || load == otherLoad;
}

// One body, one length: anything else could be read two ways.
bool hasPlainFraming(const RequestHead& head) {
    return !head.field("transfer-encoding") && head.fieldsAgree("content-length");
}

} // namespace

bool isOriginAllowed(const std::optional<std::string_view>& origin, const OriginRules& rules) {
    if (!origin)
        return true;
    if (hasControlOrSpace(*origin))
        return false;
    const std::string o = asciiLower(*origin);
    return isOwnLocalOrigin(o, rules.ownPort) || o == "tauri://localhost" ||
           isVendorOrigin(o, rules) || isDevOrigin(o, rules);
}

bool isLoopbackHost(std::string_view host) {
    const std::string h = asciiLower(host);
    return hostWithOptionalPort(h, "127.0.0.1") || hostWithOptionalPort(h, "localhost") ||
           hostWithOptionalPort(h, "[::1]");
}

Destination destinationOf(const RequestHead& head) {
    constexpr std::pair<std::string_view, Destination> kNamed[] = {
        {"empty", Destination::Fetch},
        {"image", Destination::Image},
        {"websocket", Destination::WebSocket},
    };
    const auto dest = head.field("sec-fetch-dest");
    if (!dest)
        return Destination::Fetch;
    const std::string name = asciiLower(*dest);
    for (const auto& [text, destination] : kNamed)
        if (name == text)
            return destination;
    return Destination::Other;
}

Refusal checkRequest(const RequestHead& head, const OriginRules& rules, Destination otherLoad) {
    if (const auto host = head.field("host"); host && !isLoopbackHost(*host))
        return Refusal::Host;
    const auto origin = head.field("origin");
    if (!isOriginAllowed(origin, rules) || !isLoadAllowed(head, otherLoad))
        return Refusal::Origin;
    // Without an Origin a browser still tells a cross-site image or link apart; those must not
    // reach the API.
    if (!origin && head.path.starts_with("/v1/")) {
        const auto site = head.field("sec-fetch-site");
        if (site && asciiLower(*site) == "cross-site")
            return Refusal::Origin;
    }
    if (!hasPlainFraming(head))
        return Refusal::Framing;
    return Refusal::None;
}

} // namespace hubora
