#pragma once
// The file operations whose semantics differ between the platforms.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hubora {

// Moves `from` over `to` in one step. On Windows a reader holding `to` open makes the move fail
// for a moment, so it is retried briefly there.
bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Reads the whole file without keeping a concurrent replacement from taking place.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// What a folder listing says about an entry, without following anything: a link is a symbolic
// link, junction or mount point (on Windows any name-surrogate reparse point).
enum class EntryKind { File, Folder, Link };

struct FolderEntry {
    std::string name; // UTF-8
    EntryKind kind = EntryKind::File;
    std::uint64_t size = 0; // of a file, from the listing itself
};

// The entries in the listing's own order ("." and ".." left out); nothing when the folder cannot
// be listed.
std::optional<std::vector<FolderEntry>> listFolder(const std::filesystem::path& folder);

// Deletes one file, or a symbolic link itself (never what it points to); false when it stays.
bool deleteFileEntry(const std::filesystem::path& path);

// Removes a folder only when it is empty.
bool removeEmptyFolder(const std::filesystem::path& path);

} // namespace hubora
