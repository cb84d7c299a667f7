#include "platform/folder_walk.h"

#include "core/paths.h"
#include "platform/dir_listing.h"
#include "platform/file_ops.h"

#include <cstdint>

namespace hubora {
namespace {

enum class Kind { File, Folder, Link };

// Links are never measured, entered or deleted through, whatever they point at.
Kind kindOf(const DirEntry& entry) {
    return entry.isLink ? Kind::Link : entry.isDir ? Kind::Folder : Kind::File;
}

std::uint64_t measureAt(const std::filesystem::path& folder, const WalkRules& rules, int level) {
    if (level >= rules.depthLimit)
        return 0;
    const auto entries = listDirectory(folder, SIZE_MAX);
    if (!entries)
        return 0;
    std::uint64_t total = 0;
    for (const DirEntry& entry : *entries) {
        if (kindOf(entry) == Kind::File)
            total += entry.size;
        else if (kindOf(entry) == Kind::Folder)
            total += measureAt(folder / pathFromUtf8(entry.name), rules, level + 1);
    }
    return total;
}

std::uint64_t deleteAt(const std::filesystem::path& folder, const WalkRules& rules, int level) {
    if (level >= rules.depthLimit)
        return 0;
    const auto entries = listDirectory(folder, SIZE_MAX);
    if (!entries)
        return 0;
    std::uint64_t freed = 0;
    for (const DirEntry& entry : *entries) {
        const auto path = folder / pathFromUtf8(entry.name);
        switch (kindOf(entry)) {
        case Kind::File:
            if (deleteFileEntry(path))
                freed += entry.size;
            break;
        case Kind::Folder:
            freed += deleteAt(path, rules, level + 1);
            removeEmptyFolder(path); // fails while anything is left inside, as it should
            break;
        case Kind::Link:
            if (rules.deleteLinks)
                deleteFileEntry(path);
            break;
        }
    }
    return freed;
}

} // namespace

std::uint64_t measureFolder(const std::filesystem::path& folder, WalkRules rules) {
    return measureAt(folder, rules, 0);
}

std::uint64_t deleteUnder(const std::filesystem::path& folder, WalkRules rules) {
    return deleteAt(folder, rules, 0);
}

} // namespace hubora
