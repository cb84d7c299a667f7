#pragma once
// The installed programs: uninstall entries of the registry, Start-menu shortcuts and a Linux
// desktop's desktop entries, each reduced to a display name and the full path of one executable
// (of the .desktop file for an entry), without duplicates, sorted.

#include "platform/program_sources.h"
#include "platform/registry.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hubora {

struct AppEntry {
    std::string name;
    std::string path;
    bool operator==(const AppEntry&) const = default;
};

// The executable in an install folder that belongs to the program of that name.
std::optional<std::string> findInstallExe(const std::filesystem::path& folder,
                                          std::string_view displayName);

// Every source in its order (the uninstall keys of `registry`, then the Start menus under the
// folder variables of `sources`, then its desktop entries), then tidyCatalog.
std::vector<AppEntry> buildCatalog(Registry& registry, ProgramSources& sources);
// The blank-name filter, then a sort and de-duplication by path and another by name.
void tidyCatalog(std::vector<AppEntry>& entries);
// [{"name":..,"path":..},...]
std::string catalogJson(const std::vector<AppEntry>& entries);

} // namespace hubora
