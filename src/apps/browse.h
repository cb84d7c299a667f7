#pragma once
// Read-only views of the file system for the page: folders to walk when pinning a program, and
// the newest files of the personal folders.

#include "apps/recently_used.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hubora {

inline constexpr std::size_t kBrowseEntries = 2000;
inline constexpr std::size_t kRecentEntriesPerFolder = 800;

// The roots as a JSON array: existing file-system roots, then the desktop and downloads
// folders of `userProfile` when they exist.
std::string browseRootsJson(const std::optional<std::string>& userProfile);
// {"cwd":..,"entries":[..],"parent":..} for one folder: its sub-folders, then its programs.
std::string browseFolderJson(std::string_view dir);
// The parent as /v1/browse reports it: nothing for a root, "" for a single relative name.
std::optional<std::string> browseParent(std::string_view dir);

// {"folders":[..],"files":[..]}: the `limit` newest files of the personal folders and of the
// desktop's recently used files `uses` (those that are still there).
std::string recentFilesJson(const std::optional<std::string>& userProfile, std::size_t limit,
                            std::vector<RecentUse> uses = {});
// The limit from the query value: 8 when absent or unreadable, then clamped to 1..20.
std::size_t recentLimit(const std::optional<std::string>& value);

} // namespace hubora
