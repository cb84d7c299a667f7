#include "server/request_head.h"

#include "core/text.h"

namespace hubora {
namespace {

// Calls `visit` with each line (without its "\n" and one trailing "\r") until it returns false.
template <typename Visit> void forEachLine(std::string_view text, Visit visit) {
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (endsWith(line, "\r"))
            line.remove_suffix(1);
        if (!visit(line))
            return;
        if (nl == std::string_view::npos)
            return;
        text.remove_prefix(nl + 1);
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string decodeComponent(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < raw.size() && hexDigit(raw[i + 1]) >= 0 &&
                   hexDigit(raw[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(raw[i + 1]) * 16 + hexDigit(raw[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return toValidUtf8(out);
}

} // namespace

RequestTarget parseRequestTarget(std::string_view head) {
    RequestTarget t;
    forEachLine(head, [&](std::string_view line) {
        t.requestLine = line;
        return false;
    });
    const auto tokens = splitWhitespace(t.requestLine);
    const std::string_view target = tokens.size() >= 2 ? tokens[1] : std::string_view("/");
    const std::size_t q = target.find('?');
    t.path = target.substr(0, q);
    if (q != std::string_view::npos)
        t.query = target.substr(q + 1);
    return t;
}

std::optional<std::string> headerValue(std::string_view head, std::string_view lowerPrefix) {
    std::optional<std::string> value;
    bool first = true;
    forEachLine(head, [&](std::string_view line) {
        if (!first && line.empty())
            return false;
        first = false;
        if (line.size() >= lowerPrefix.size() &&
            asciiLower(line.substr(0, lowerPrefix.size())) == lowerPrefix) {
            value = std::string(trim(line.substr(lowerPrefix.size())));
            return false;
        }
        return true;
    });
    return value;
}

std::optional<std::string> queryParam(std::string_view query, std::string_view name) {
    while (true) {
        const std::size_t amp = query.find('&');
        const std::string_view piece = query.substr(0, amp);
        const std::size_t eq = piece.find('=');
        if (eq != std::string_view::npos && piece.substr(0, eq) == name)
            return decodeComponent(piece.substr(eq + 1));
        if (amp == std::string_view::npos)
            return std::nullopt;
        query.remove_prefix(amp + 1);
    }
}

} // namespace hubora
