#include "apps/recently_used.h"

#include "core/text.h"

#include <chrono>
#include <optional>

namespace hubora {
namespace {

struct Entity {
    std::string_view name;
    char character;
};
constexpr Entity kEntities[] = {
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''},
};

// XML's predefined entities; character references are not used for file addresses, which
// are percent-encoded, and stay as they are.
std::string decodeEntities(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto semicolon = text[i] == '&' ? text.find(';', i) : text.npos;
        const Entity* entity = nullptr;
        for (const Entity& e : kEntities)
            if (semicolon != text.npos && text.substr(i + 1, semicolon - i - 1) == e.name)
                entity = &e;
        if (entity) {
            out += entity->character;
            i = semicolon;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The value of one attribute in a start tag's text.
std::optional<std::string> attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != tag.npos; at = tag.find(name, at + 1)) {
        const bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t' ||
                                           tag[at - 1] == '\n' || tag[at - 1] == '\r');
        std::size_t i = at + name.size();
        while (i < tag.size() && tag[i] == ' ')
            ++i;
        if (!startsWord || i + 1 >= tag.size() || tag[i] != '=')
            continue;
        ++i;
        while (i < tag.size() && tag[i] == ' ')
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\''))
            continue;
        const auto end = tag.find(tag[i], i + 1);
        if (end == tag.npos)
            return std::nullopt;
        return decodeEntities(tag.substr(i + 1, end - i - 1));
    }
    return std::nullopt;
}

// file:///home/me/a%20b.txt → /home/me/a b.txt; a URI with a host, or that decodes to
// something that is not text or holds a NUL, names no local file.
std::optional<std::string> localPath(std::string_view uri) {
    constexpr std::string_view kScheme = "file://";
    if (!uri.starts_with(kScheme) || uri.size() == kScheme.size() || uri[kScheme.size()] != '/')
        return std::nullopt;
    uri.remove_prefix(kScheme.size());
    std::string path;
    for (std::size_t i = 0; i < uri.size(); ++i) {
        if (uri[i] != '%') {
            path += uri[i];
            continue;
        }
        if (i + 2 >= uri.size() || hexDigitValue(uri[i + 1]) < 0 || hexDigitValue(uri[i + 2]) < 0)
            return std::nullopt;
        path += static_cast<char>(hexDigitValue(uri[i + 1]) * 16 + hexDigitValue(uri[i + 2]));
        i += 2;
    }
    if (!isValidUtf8(path) || path.find('\0') != path.npos)
        return std::nullopt;
    return path;
}

std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size())
        return std::nullopt;
    const auto value = parseUnsigned(text.substr(at, count));
    if (!value || text[at] == '+')
        return std::nullopt;
    return static_cast<int>(*value);
}

} // namespace

std::uint64_t xbelTimeMs(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS
    const auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2),
               hour = digits(text, 11, 2), minute = digits(text, 14, 2),
               second = digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second || text[4] != '-' ||
        text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return 0;
    namespace c = std::chrono;
    const c::year_month_day date{c::year{*year}, c::month{static_cast<unsigned>(*month)},
                                 c::day{static_cast<unsigned>(*day)}};
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 60)
        return 0;
    std::size_t at = 19;
    long long millis = 0;
    if (at < text.size() && text[at] == '.') {
        long long scale = 100;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10)
            millis += (text[at] - '0') * scale;
    }
    long long offsetMinutes = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const auto hours = digits(text, at + 1, 2), minutes = digits(text, at + 4, 2);
        if (!hours || !minutes || text.size() != at + 6 || text[at + 3] != ':')
            return 0;
        offsetMinutes = (text[at] == '+' ? 1 : -1) * (*hours * 60 + *minutes);
    } else if (text.substr(at) != "Z") {
        return 0;
    }
    const auto since = c::sys_days{date}.time_since_epoch() + c::hours{*hour} +
                       c::minutes{*minute - offsetMinutes} + c::seconds{*second} +
                       c::milliseconds{millis};
    const auto ms = c::duration_cast<c::milliseconds>(since).count();
    return ms > 0 ? static_cast<std::uint64_t>(ms) : 0;
}

std::vector<RecentUse> parseRecentlyUsed(std::string_view xbel) {
    std::vector<RecentUse> uses;
    constexpr std::string_view kOpen = "<bookmark";
    for (std::size_t at = xbel.find(kOpen); at != xbel.npos; at = xbel.find(kOpen, at + 1)) {
        const std::size_t after = at + kOpen.size();
        if (after >= xbel.size() || (xbel[after] != ' ' && xbel[after] != '\t' &&
                                     xbel[after] != '\n' && xbel[after] != '\r'))
            continue; // <bookmark:applications> and the like
        const auto close = xbel.find('>', after);
        if (close == xbel.npos)
            break;
        const std::string_view tag = xbel.substr(after, close - after);
        const auto path = localPath(attribute(tag, "href").value_or(""));
        if (!path)
            continue;
        std::uint64_t used = 0;
        for (std::string_view name : {"added", "modified", "visited"})
            used = std::max(used, xbelTimeMs(attribute(tag, name).value_or("")));
        uses.push_back({*path, used});
    }
    return uses;
}

} // namespace hubora
