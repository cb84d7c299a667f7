#include "gateway/web_address.h"

#include <vector>

namespace hubora {
namespace {

constexpr std::string_view kHtmlSpace = " \t\n\f\r";

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSchemeChar(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// "https" of "https://x", "data" of "data:..."; "" for a reference without a scheme.
std::string_view schemeOf(std::string_view ref) {
    if (ref.empty() || !isAsciiLetter(ref[0]))
        return {};
    for (std::size_t i = 1; i < ref.size(); ++i) {
        if (ref[i] == ':')
            return ref.substr(0, i);
        if (!isSchemeChar(ref[i]))
            break;
    }
    return {};
}

// The path without its "." and ".." segments; `path` begins with "/".
std::string removeDotSegments(std::string_view path) {
    std::vector<std::string_view> kept;
    bool endsInFolder = false;
    for (std::size_t start = 1;;) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        endsInFolder = segment == "." || segment == "..";
        if (segment == "..") {
            if (!kept.empty())
                kept.pop_back();
        } else if (segment != ".") {
            kept.push_back(segment);
        }
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    std::string out;
    for (const std::string_view segment : kept)
        out.append("/").append(segment);
    if (endsInFolder || out.empty())
        out.push_back('/');
    return out;
}

} // namespace

std::string_view originOf(std::string_view url) {
    const std::size_t authority = url.find("://");
    if (authority == std::string_view::npos)
        return {};
    return url.substr(0, url.find_first_of("/?#", authority + 3));
}

std::optional<std::string> resolveAddress(std::string_view base, std::string_view reference) {
    const std::size_t first = reference.find_first_not_of(kHtmlSpace);
    if (first == std::string_view::npos)
        return std::nullopt;
    const std::string_view ref =
        reference.substr(first, reference.find_last_not_of(kHtmlSpace) + 1 - first);
    std::string resolved;
    if (const std::string_view scheme = schemeOf(ref); !scheme.empty()) {
        resolved = asciiLower(scheme).append(ref.substr(scheme.size()));
    } else if (ref[0] == '#') {
        resolved = base; // the page itself
    } else if (ref.starts_with("//")) {
        resolved = std::string(base.substr(0, base.find(':') + 1)).append(ref);
    } else {
        const std::string_view origin = originOf(base);
        const std::string_view rest = base.substr(origin.size());
        // Whatever follows the authority begins with "/" once it is not empty.
        std::string_view basePath = rest.substr(0, rest.find_first_of("?#"));
        if (basePath.empty())
            basePath = "/";
        std::string path;
        if (ref[0] == '?')
            path = std::string(basePath).append(ref);
        else if (ref[0] == '/')
            path = ref;
        else
            path = std::string(basePath.substr(0, basePath.rfind('/') + 1)).append(ref);
        const std::size_t tail = path.find_first_of("?#");
        resolved = std::string(origin).append(removeDotSegments(path.substr(0, tail)));
        if (tail != std::string::npos)
            resolved.append(path.substr(tail));
    }
    // A fragment never travels to the server.
    resolved = resolved.substr(0, resolved.find('#'));
    if (!isHttpAddress(resolved))
        return std::nullopt;
    return resolved;
}

} // namespace hubora
