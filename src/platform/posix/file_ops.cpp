#include "platform/file_ops.h"

#include "core/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

namespace hubora {

bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(bytes).str();
}

std::optional<std::vector<FolderEntry>> listFolder(const std::filesystem::path& folder) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return std::nullopt;
    std::vector<FolderEntry> entries;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        // Not following links: a link is reported as itself.
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone meanwhile
        FolderEntry out{std::string(name), EntryKind::File, 0};
        if (S_ISLNK(info.st_mode))
            out.kind = EntryKind::Link;
        else if (S_ISDIR(info.st_mode))
            out.kind = EntryKind::Folder;
        else
            out.size = static_cast<std::uint64_t>(info.st_size);
        entries.push_back(std::move(out));
    }
    return entries;
}

bool deleteFileEntry(const std::filesystem::path& path) {
    return ::unlink(path.c_str()) == 0;
}

bool removeEmptyFolder(const std::filesystem::path& path) {
    return ::rmdir(path.c_str()) == 0;
}

} // namespace hubora
