#include "server/request_head.h"

#include "core/text.h"

#include <algorithm>

namespace hubora {
namespace {

// Calls `visit` with each line (without its "\n" and one trailing "\r") until it returns false.
template <typename Visit> void forEachLine(std::string_view text, Visit visit) {
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (line.ends_with("\r"))
            line.remove_suffix(1);
        if (!visit(line))
            return;
        if (nl == std::string_view::npos)
            return;
        text.remove_prefix(nl + 1);
    }
}

std::string decodeComponent(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < raw.size() && hexDigitValue(raw[i + 1]) >= 0 &&
                   hexDigitValue(raw[i + 2]) >= 0) {
            out += static_cast<char>(hexDigitValue(raw[i + 1]) * 16 + hexDigitValue(raw[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return toValidUtf8(out);
}

} // namespace

RequestHead parseRequestHead(std::string_view text) {
    RequestHead head;
    bool first = true;
    forEachLine(text, [&](std::string_view line) {
        if (first) {
            head.requestLine = line;
            first = false;
            return true;
        }
        if (line.empty())
            return false;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) {
            head.strayLine = true;
            return true;
        }
        head.fields.push_back(
            {asciiLower(line.substr(0, colon)), std::string(trim(line.substr(colon + 1)))});
        return true;
    });
    const auto tokens = splitWhitespace(head.requestLine);
    const std::string_view target = tokens.size() >= 2 ? tokens[1] : std::string_view("/");
    const std::size_t q = target.find('?');
    head.path = target.substr(0, q);
    if (q != std::string_view::npos)
        head.query = target.substr(q + 1);
    return head;
}

std::optional<std::string_view> RequestHead::field(std::string_view lowerName) const {
    for (const HeaderField& f : fields)
        if (f.name == lowerName)
            return f.value;
    return std::nullopt;
}

bool RequestHead::fieldsAgree(std::string_view lowerName) const {
    const auto first = field(lowerName);
    return std::all_of(fields.begin(), fields.end(), [&](const HeaderField& f) {
        return f.name != lowerName || f.value == *first;
    });
}

std::size_t findHeadEnd(std::string_view bytes, std::size_t from) {
    for (std::size_t nl = bytes.find('\n', from); nl != std::string_view::npos;
         nl = bytes.find('\n', nl + 1)) {
        std::size_t next = nl + 1;
        if (next < bytes.size() && bytes[next] == '\r')
            ++next;
        if (next < bytes.size() && bytes[next] == '\n')
            return next + 1;
    }
    return std::string_view::npos;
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
