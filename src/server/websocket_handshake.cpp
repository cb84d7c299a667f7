#include "server/websocket_handshake.h"

#include "core/text.h"
#include "server/websocket_accept.h"

namespace hubora {
namespace {

// "HTTP/" major "." minor, at least 1.1.
bool isHttp11OrLater(std::string_view version) {
    if (!version.starts_with("HTTP/"))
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

} // namespace

std::optional<std::string> upgradeKey(const RequestHead& head) {
    const auto parts = splitWhitespace(head.requestLine);
    if (parts.size() != 3 || parts[0] != "GET" || !isHttp11OrLater(parts[2]) || head.strayLine)
        return std::nullopt;
    if (!hasToken(head.field("connection"), "upgrade") ||
        !hasToken(head.field("upgrade"), "websocket") ||
        head.field("sec-websocket-version") != "13")
        return std::nullopt;
    const auto key = head.field("sec-websocket-key");
    if (!key || key->empty())
        return std::nullopt;
    return std::string(*key);
}

std::string switchingProtocolsAnswer(std::string_view key) {
    return "HTTP/1.1 101 Switching Protocols\r\n"
           "Connection: Upgrade\r\n"
           "Upgrade: websocket\r\n"
           "Sec-WebSocket-Accept: " +
           websocketAccept(key) + "\r\n\r\n";
}

} // namespace hubora
