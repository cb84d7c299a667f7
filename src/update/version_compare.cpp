#include "update/version_compare.h"

#include "core/agent_version.h"
#include "core/text.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace hubora {
namespace {

std::vector<std::uint32_t> versionPieces(std::string_view text) {
    std::vector<std::uint32_t> pieces;
    for (;;) {
        const std::size_t dot = text.find('.');
        const auto value = parseUnsigned(trim(text.substr(0, dot)));
        pieces.push_back(value && *value <= std::numeric_limits<std::uint32_t>::max()
                             ? static_cast<std::uint32_t>(*value)
                             : 0);
        if (dot == std::string_view::npos)
            return pieces;
        text.remove_prefix(dot + 1);
    }
}

} // namespace

bool isNewerVersion(std::string_view published) {
    return isNewerVersion(published, kAgentVersion);
}

bool isNewerVersion(std::string_view published, std::string_view current) {
    const auto theirs = versionPieces(published);
    const auto ours = versionPieces(current);
    for (std::size_t i = 0; i < std::max(theirs.size(), ours.size()); ++i) {
        const std::uint32_t a = i < theirs.size() ? theirs[i] : 0;
        const std::uint32_t b = i < ours.size() ? ours[i] : 0;
        if (a != b)
            return a > b;
    }
    return false;
}

} // namespace hubora
