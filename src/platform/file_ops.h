#pragma once
// The file operations whose semantics differ between the platforms.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hubora {

// Moves `from` over `to` in one step. On Windows a reader holding `to` open makes the move fail
// for a moment, so it is retried briefly there.
bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Reads the whole file without keeping a concurrent replacement from taking place.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// A file created (or emptied) for writing, closed when the object goes. Failures carry the
// system's description of the error.
class NewFile {
public:
    // On POSIX: Data is readable by all, Private by the owner only (also when an older file is
    // reused), Executable adds the execute bits. Windows leaves files to their folder's rights.
    enum class Mode { Data, Private, Executable };

    static std::unique_ptr<NewFile> create(const std::filesystem::path& path, Mode mode,
                                           std::string& error);
    virtual ~NewFile() = default;
    // Writes all of `bytes`, retrying writes the system reports as interrupted.
    virtual bool write(std::string_view bytes, std::string& error) = 0;
    // Asks the system to put the contents on disk; false when it could not.
    virtual bool flushToDisk() = 0;
};

// Writes the whole file in one go (replacing an older one); the system's description on failure.
std::optional<std::string> writeNewFile(const std::filesystem::path& path, std::string_view bytes);
// Deletes one file, or a symbolic link itself (never what it points to); false when it stays.
bool deleteFileEntry(const std::filesystem::path& path);

// Creates the folder and its parents; on POSIX the folder itself (not its parents) is made
// private to its owner, an existing one included. False when it is not there afterwards.
bool createPrivateFolder(const std::filesystem::path& path);

// Removes a folder only when it is empty.
bool removeEmptyFolder(const std::filesystem::path& path);

} // namespace hubora
