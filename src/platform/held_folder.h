#pragma once
// A folder held open while it is walked. Every step names an entry of this very folder, through
// the handle, so a folder renamed or swapped for a link halfway through a walk never leads the
// walk anywhere else; a link or reparse point is never entered, not even one that appears
// between listing a folder and entering it.

#include "platform/dir_listing.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hubora {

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
};

} // namespace hubora
