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

struct Walk {
    WalkRules rules;
    std::uint64_t idleBeforeMs = 0; // with rules.idleFor: the last write a file may have
};

Walk walkFor(const WalkRules& rules) {
    Walk walk{rules};
    if (rules.idleFor) {
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        const auto before = now - *rules.idleFor;
        walk.idleBeforeMs = before.count() > 0 ? static_cast<std::uint64_t>(before.count()) : 0;
    }
    return walk;
}

// The bytes of a file the walk takes (measured, or deleted with `use` Delete); nothing when the
// file stays.
std::optional<std::uint64_t> takeFile(HeldFolder& folder, const DirEntry& entry, const Walk& walk,
                                      IdleFileUse use) {
    if (walk.rules.idleFor)
        return folder.idleFile(entry.name, walk.idleBeforeMs, use);
    if (use == IdleFileUse::Delete && !folder.deleteFile(entry.name))
        return std::nullopt;
    return entry.size;
}

// The recursion is as deep as the depth limit, never as deep as the tree.
std::uint64_t measureAt(HeldFolder& folder, const Walk& walk, int level) {
    if (level >= walk.rules.depthLimit)
        return 0;
    const auto entries = folder.list();
    if (!entries)
        return 0;
    std::uint64_t total = 0;
    for (const DirEntry& entry : *entries) {
        if (kindOf(entry) == Kind::File) {
            total += takeFile(folder, entry, walk, IdleFileUse::Measure).value_or(0);
        } else if (kindOf(entry) == Kind::Folder) {
            if (const auto child = folder.enter(entry.name))
                total += measureAt(*child, walk, level + 1);
        }
    }
    return total;
}

struct Deleted {
    std::uint64_t bytes = 0;
    bool anything = false; // whether any entry went, even an empty file
};

// Under the idle rules a folder goes only when this walk emptied it: one that was empty already,
// or that changed lately, may be another program's.
bool mayRemoveFolder(const DirEntry& entry, const Deleted& inside, const Walk& walk) {
    return !walk.rules.idleFor || (inside.anything && entry.mtimeMs < walk.idleBeforeMs);
}

Deleted deleteAt(HeldFolder& folder, const Walk& walk, int level) {
    Deleted deleted;
    if (level >= walk.rules.depthLimit)
        return deleted;
    const auto entries = folder.list();
    if (!entries)
        return deleted;
    for (const DirEntry& entry : *entries) {
        switch (kindOf(entry)) {
        case Kind::File:
            if (const auto bytes = takeFile(folder, entry, walk, IdleFileUse::Delete)) {
                deleted.bytes += *bytes;
                deleted.anything = true;
            }
            break;
        case Kind::Folder: {
            Deleted inside;
            if (const auto child = folder.enter(entry.name))
                inside = deleteAt(*child, walk, level + 1);
            deleted.bytes += inside.bytes;
            // Fails while anything is left inside, as it should.
            if (mayRemoveFolder(entry, inside, walk) && folder.removeFolder(entry.name))
                deleted.anything = true;
            deleted.anything = deleted.anything || inside.anything;
            break;
        }
        case Kind::Link:
            if (walk.rules.deleteLinks && folder.deleteFile(entry.name))
                deleted.anything = true;
            break;
        }
    }
    return deleted;
}

} // namespace

std::uint64_t measureFolder(const std::filesystem::path& folder, WalkRules rules) {
    const auto held = HeldFolder::open(folder);
    return held ? measureAt(*held, walkFor(rules), 0) : 0;
}

std::uint64_t deleteUnder(const std::filesystem::path& folder, WalkRules rules) {
    const auto held = HeldFolder::open(folder);
    return held ? deleteAt(*held, walkFor(rules), 0).bytes : 0;
}

} // namespace hubora
