#pragma once
// Measuring and emptying a folder tree from its listings alone. Each folder is held open while it
// is walked and links are never entered, not even one swapped in during the walk, so a walk
// cannot leave the tree it was given; the depth limit bounds the work.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace hubora {

struct WalkRules {
    // The folder itself is level 0; a folder at this level is neither listed nor entered.
    int depthLimit = 7;
    // Whether links themselves are deleted (never followed either way).
    bool deleteLinks = false;
    // When set, only what other programs can no longer be using is measured and deleted: regular
    // files last written at least this long ago that nobody holds open (HeldFolder::idleFile),
    // and folders the walk emptied that were last changed that long ago. Unset: every file, and
    // every folder that ends up empty.
    std::optional<std::chrono::milliseconds> idleFor;
};

// Bytes of all files below the folder that a deletion under the same rules would take; an
// unreadable folder counts 0.
std::uint64_t measureFolder(const std::filesystem::path& folder, WalkRules rules);

// Deletes what it can below the folder, keeping the folder itself: files in use or protected
// stay, folders go only once empty. The bytes of the files actually deleted.
std::uint64_t deleteUnder(const std::filesystem::path& folder, WalkRules rules);

} // namespace hubora
