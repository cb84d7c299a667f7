#pragma once
// One folder's entries with what the listing itself tells about them, so that callers never
// query each file again. Names are text with invalid characters replaced.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hubora {

struct DirEntry {
    std::string name;
    bool isDir = false;  // a folder, following links
    bool isLink = false; // a symbolic link or junction (a name surrogate)
    // Windows: a reparse point of any kind, whatever its tag says (Wine shows the host's
    // symbolic links as reparse points with no tag). A folder that is one is never entered.
    bool isReparsePoint = false;
    std::uint64_t size = 0;    // bytes
    std::uint64_t mtimeMs = 0; // last write, milliseconds since 1970 UTC; 0 if earlier
};

// At most `limit` entries in the order the system lists them, never "." or "..". Nothing when
// the folder cannot be listed.
std::optional<std::vector<DirEntry>> listDirectory(const std::filesystem::path& folder,
                                                   std::size_t limit);

// The folders the file system starts from, existing or not (drive roots "A:\" to "Z:\" on
// Windows, "/" elsewhere).
std::vector<std::string> fileSystemRootCandidates();

} // namespace hubora
