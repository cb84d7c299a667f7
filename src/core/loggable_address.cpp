#include "core/loggable_address.h"

#include "core/text.h"

#include <algorithm>

namespace hubora {
namespace {

constexpr std::string_view kUnreadable = "(address)";

bool isSchemeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
}

} // namespace

std::string loggableAddress(std::string_view url) {
    const std::size_t separator = url.find("://");
    if (separator == std::string_view::npos || separator == 0)
        return std::string(kUnreadable);
    const std::string_view scheme = url.substr(0, separator);
    if (!std::all_of(scheme.begin(), scheme.end(), isSchemeChar))
        return std::string(kUnreadable);
    std::string_view authority = url.substr(separator + 3);
    // A backslash ends the authority too: some parsers read it as a path separator.
    authority = authority.substr(0, authority.find_first_of("/?#\\"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    if (authority.empty())
        return std::string(kUnreadable);
    return asciiLower(scheme) + "://" + std::string(authority);
}

} // namespace hubora
