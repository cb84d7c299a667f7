#pragma once
// Listing a folder through an open descriptor, shared by the listing by path and held folders.

#include "platform/dir_listing.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace hubora {

// At most `limit` entries of the folder open as `folder` (which stays open and unmoved).
std::optional<std::vector<DirEntry>> listFolderFd(int folder, std::size_t limit);

} // namespace hubora
