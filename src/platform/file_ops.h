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
    enum class Mode { Data, Executable }; // Executable sets the execute bits on POSIX

    static std::unique_ptr<NewFile> create(const std::filesystem::path& path, Mode mode,
                                           std::string& error);
    virtual ~NewFile() = default;
    // Writes all of `bytes`, retrying writes the system reports as interrupted.
    virtual bool write(std::string_view bytes, std::string& error) = 0;
    // Asks the system to put the contents on disk; a failure is not reported.
    virtual void flushToDisk() = 0;
};

// Writes the whole file in one go (replacing an older one); the system's description on failure.
std::optional<std::string> writeNewFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace hubora
