#include "telemetry/os_version.h"

#include "core/text.h"

#include <cstdint>

namespace hubora {
namespace {

constexpr std::uint64_t kFirstWindows11Build = 22000;

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}

} // namespace

std::string osVersionText(const OsRelease& release) {
    if (!release.productName)
        return {};
    std::string name = *release.productName;
    const auto build = release.buildNumber ? parseUnsigned(*release.buildNumber) : std::nullopt;
    if (build && *build <= UINT32_MAX && *build >= kFirstWindows11Build)
        replaceAll(name, "Windows 10 ", "Windows 11 ");
    return name;
}

} // namespace hubora
