#include "server/websocket_handshake.h"

#include "core/text.h"
#include "server/websocket_accept.h"

#include <vector>

namespace hubora {
namespace {

struct Field {
    std::string name; // lower case
    std::string_view value;
};

// "HTTP/" major "." minor, at least 1.1.
bool isHttp11OrLater(std::string_view version) {
    if (!startsWith(version, "HTTP/"))
        return false;
    version.remove_prefix(5);
    const std::size_t dot = version.find('.');
    if (dot == std::string_view::npos || version.substr(0, dot).starts_with('+') ||
        version.substr(dot + 1).starts_with('+'))
        return false;
    const auto major = parseUnsigned(version.substr(0, dot));
    const auto minor = parseUnsigned(version.substr(dot + 1));
    return major && minor && (*major > 1 || (*major == 1 && *minor >= 1));
}

// The lines between the request line and the empty line; nothing if one has no colon.
std::optional<std::vector<Field>> headerFields(std::string_view lines) {
    std::vector<Field> fields;
    while (!lines.empty()) {
        const std::size_t end = lines.find("\r\n");
        const std::string_view line = lines.substr(0, end);
        if (line.empty())
            break;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return std::nullopt;
        fields.push_back({asciiLower(line.substr(0, colon)), trim(line.substr(colon + 1))});
        if (end == std::string_view::npos)
            break;
        lines.remove_prefix(end + 2);
    }
    return fields;
}

std::optional<std::string_view> field(const std::vector<Field>& fields, std::string_view name) {
    for (const Field& f : fields)
        if (f.name == name)
            return f.value;
    return std::nullopt;
}

bool hasToken(std::optional<std::string_view> list, std::string_view token) {
    while (list && !list->empty()) {
        const std::size_t comma = list->find(',');
        if (asciiLower(trim(list->substr(0, comma))) == token)
            return true;
        if (comma == std::string_view::npos)
            break;
        list->remove_prefix(comma + 1);
    }
    return false;
}

// Only visible ASCII, spaces and tabs make a usable header value.
bool isPlainText(std::string_view value) {
    for (const char c : value)
        if (c != '\t' && (c < 0x20 || c > 0x7E))
            return false;
    return true;
}

} // namespace

std::optional<UpgradeRequest> parseUpgradeRequest(std::string_view head) {
    const std::size_t lineEnd = head.find("\r\n");
    if (lineEnd == std::string_view::npos)
        return std::nullopt;
    const auto parts = splitWhitespace(head.substr(0, lineEnd));
    if (parts.size() != 3 || parts[0] != "GET" || !isHttp11OrLater(parts[2]))
        return std::nullopt;
    const auto fields = headerFields(head.substr(lineEnd + 2));
    if (!fields || !hasToken(field(*fields, "connection"), "upgrade") ||
        !hasToken(field(*fields, "upgrade"), "websocket") ||
        field(*fields, "sec-websocket-version") != "13")
        return std::nullopt;
    const auto key = field(*fields, "sec-websocket-key");
    if (!key || key->empty())
        return std::nullopt;
    UpgradeRequest req;
    req.path = std::string(parts[1].substr(0, parts[1].find('?')));
    req.key = std::string(*key);
    if (const auto origin = field(*fields, "origin"); origin && isPlainText(*origin))
        req.origin = std::string(*origin);
    return req;
}

std::string switchingProtocolsAnswer(std::string_view key) {
    return "HTTP/1.1 101 Switching Protocols\r\n"
           "Connection: Upgrade\r\n"
           "Upgrade: websocket\r\n"
           "Sec-WebSocket-Accept: " +
           websocketAccept(key) + "\r\n\r\n";
}

} // namespace hubora
