#pragma once
// A folder held open while it is walked. Every step names an entry of this very folder, through
// the handle, so a folder renamed or swapped for a link halfway through a walk never leads the
// walk anywhere else; a link or reparse point is never entered, not even one that appears
// between listing a folder and entering it.

#include "platform/dir_listing.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hubora {

enum class IdleFileUse { Measure, Delete };

class HeldFolder {
public:
    // The folder at `path`, which the caller chose (links on the way to it are followed);
    // nothing when it cannot be opened.
    static std::unique_ptr<HeldFolder> open(const std::filesystem::path& path);
    virtual ~HeldFolder() = default;

    // The entries, described as listDirectory does; links are told by the entry itself.
    virtual std::optional<std::vector<DirEntry>> list() = 0;
    // The child folder `name`, only if it is a real folder at the moment it is opened.
    virtual std::unique_ptr<HeldFolder> enter(const std::string& name) = 0;
    // Deletes the file (or the link itself, never what it points to); false when it stays.
    virtual bool deleteFile(const std::string& name) = 0;
    // Removes the child folder when it is empty and still a real folder; false otherwise.
    virtual bool removeFolder(const std::string& name) = 0;
    // The size of the file `name` when a clean-up may take it: a regular file (no link, pipe,
    // socket, device or reparse point), last written before `writtenBeforeMs` (milliseconds since
    // 1970 UTC), that nobody holds open as far as the system can tell. With Delete it is deleted
    // as well, and nothing is returned when that fails. Decided on the file as opened, never on
    // an earlier listing; a pipe or device is never opened at all.
    virtual std::optional<std::uint64_t>
    idleFile(const std::string& name, std::uint64_t writtenBeforeMs, IdleFileUse use) = 0;
};

} // namespace hubora
