#include "platform/folder_walk.h"

#include "platform/held_folder.h"

#include <cstdint>

namespace hubora {
namespace {

enum class Kind { File, Folder, Link };

// Links are never measured, entered or deleted through, whatever they point at; nor is a folder
// that is a reparse point of another kind.
Kind kindOf(const DirEntry& entry) {
    if (entry.isLink || (entry.isDir && entry.isReparsePoint))
        return Kind::Link;
    return entry.isDir ? Kind::Folder : Kind::File;
}

// The recursion is as deep as the depth limit, never as deep as the tree.
std::uint64_t measureAt(HeldFolder& folder, const WalkRules& rules, int level) {
    if (level >= rules.depthLimit)
        return 0;
    const auto entries = folder.list();
    if (!entries)
        return 0;
    std::uint64_t total = 0;
    for (const DirEntry& entry : *entries) {
        if (kindOf(entry) == Kind::File) {
            total += entry.size;
        } else if (kindOf(entry) == Kind::Folder) {
            if (const auto child = folder.enter(entry.name))
                total += measureAt(*child, rules, level + 1);
        }
    }
    return total;
}

std::uint64_t deleteAt(HeldFolder& folder, const WalkRules& rules, int level) {
    if (level >= rules.depthLimit)
        return 0;
    const auto entries = folder.list();
    if (!entries)
        return 0;
    std::uint64_t freed = 0;
    for (const DirEntry& entry : *entries) {
        switch (kindOf(entry)) {
        case Kind::File:
            if (folder.deleteFile(entry.name))
                freed += entry.size;
            break;
        case Kind::Folder:
            if (const auto child = folder.enter(entry.name))
                freed += deleteAt(*child, rules, level + 1);
            folder.removeFolder(entry.name); // fails while anything is left inside, as it should
            break;
        case Kind::Link:
            if (rules.deleteLinks)
                folder.deleteFile(entry.name);
            break;
        }
    }
    return freed;
}

} // namespace

std::uint64_t measureFolder(const std::filesystem::path& folder, WalkRules rules) {
    const auto held = HeldFolder::open(folder);
    return held ? measureAt(*held, rules, 0) : 0;
}

std::uint64_t deleteUnder(const std::filesystem::path& folder, WalkRules rules) {
    const auto held = HeldFolder::open(folder);
    return held ? deleteAt(*held, rules, 0) : 0;
}

} // namespace hubora
