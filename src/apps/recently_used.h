#pragma once
// The desktop's list of recently used files (recently-used.xbel, the XBEL file GTK and KDE
// programs add to whenever a file is opened or saved).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hubora {

struct RecentUse {
    std::string path;
    std::uint64_t usedMs = 0; // the latest of added, modified and visited; ms since 1970 UTC
    bool operator==(const RecentUse&) const = default;
};

// The local files the bookmarks name, in the file's order; other addresses, and bookmarks
// whose address is not a readable file URI, are left out.
std::vector<RecentUse> parseRecentlyUsed(std::string_view xbel);

// "2026-12-18T09:30:00.123456Z" (or with an offset such as +09:00) as ms since 1970 UTC; 0 when
// unreadable or earlier.
std::uint64_t xbelTimeMs(std::string_view text);

} // namespace hubora
