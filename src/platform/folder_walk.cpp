#include "platform/folder_walk.h"

#include "core/paths.h"
#include "platform/file_ops.h"

namespace hubora {
namespace {

std::uint64_t measureAt(const std::filesystem::path& folder, const WalkRules& rules, int level) {
    if (level >= rules.depthLimit)
        return 0;
    const auto entries = listFolder(folder);
    if (!entries)
        return 0;
    std::uint64_t total = 0;
    for (const FolderEntry& entry : *entries) {
        if (entry.kind == EntryKind::File)
            total += entry.size;
        else if (entry.kind == EntryKind::Folder)
            total += measureAt(folder / pathFromUtf8(entry.name), rules, level + 1);
    }
    return total;
}

std::uint64_t deleteAt(const std::filesystem::path& folder, const WalkRules& rules, int level) {
    if (level >= rules.depthLimit)
        return 0;
    const auto entries = listFolder(folder);
    if (!entries)
        return 0;
    std::uint64_t freed = 0;
    for (const FolderEntry& entry : *entries) {
        const auto path = folder / pathFromUtf8(entry.name);
        switch (entry.kind) {
        case EntryKind::File:
            if (deleteFileEntry(path))
                freed += entry.size;
            break;
        case EntryKind::Folder:
            freed += deleteAt(path, rules, level + 1);
            removeEmptyFolder(path); // fails while anything is left inside, as it should
            break;
        case EntryKind::Link:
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
