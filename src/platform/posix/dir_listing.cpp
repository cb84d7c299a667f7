#include "platform/dir_listing.h"

#include "core/text.h"
#include "platform/posix/file_time.h"
#include "platform/posix/folder_fd.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace hubora {
namespace {

bool isDotOrDotDot(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

} // namespace

std::optional<std::vector<DirEntry>> listDirectory(const std::filesystem::path& folder,
                                                   std::size_t limit) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    auto entries = listFolderFd(fd, limit);
    ::close(fd);
    return entries;
}

std::optional<std::vector<DirEntry>> listFolderFd(int folder, std::size_t limit) {
    // A descriptor of its own, so that reading the entries starts at the first one.
    const int own = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0)
        return std::nullopt;
    DIR* dir = ::fdopendir(own);
    if (!dir) {
        ::close(own);
        return std::nullopt;
    }
    const int fd = ::dirfd(dir);
    std::vector<DirEntry> entries;
    while (entries.size() < limit) {
        const dirent* item = ::readdir(dir);
        if (!item)
            break;
        if (isDotOrDotDot(item->d_name))
            continue;
        struct stat own {};
        if (::fstatat(fd, item->d_name, &own, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        DirEntry entry;
        entry.name = toValidUtf8(item->d_name);
        entry.isLink = S_ISLNK(own.st_mode);
        struct stat target {};
        const bool followed = entry.isLink && ::fstatat(fd, item->d_name, &target, 0) == 0;
        entry.isDir = S_ISDIR(followed ? target.st_mode : own.st_mode);
        entry.size = static_cast<std::uint64_t>(own.st_size);
        entry.mtimeMs = millisSinceEpoch(own.st_mtim);
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    return entries;
}

std::vector<std::string> fileSystemRootCandidates() {
    return {"/"};
}

} // namespace hubora
