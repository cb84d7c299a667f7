#include "platform/held_folder.h"

#include "platform/posix/file_time.h"
#include "platform/posix/folder_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace hubora {
namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The kernel grants a write lease only while no other descriptor in any process has the file
// open (or mapped), which is how Linux tells that a file is held. Should someone open the file
// while the lease is ours, its break is signalled with SIGURG, which a process ignores unless
// it asks for it, instead of SIGIO, which would end the agent. Where the file system keeps no
// leases nothing can be told, and the file counts as free. A lease Taken is the caller's to give
// back.
enum class Lease { Taken, Held, Unknown };
Lease takeLease(int file) {
    ::fcntl(file, F_SETSIG, SIGURG);
    if (::fcntl(file, F_SETLEASE, F_WRLCK) == 0)
        return Lease::Taken;
    // EAGAIN: open elsewhere; EACCES: another user's file, which we cannot vouch for.
    return errno == EAGAIN || errno == EACCES ? Lease::Held : Lease::Unknown;
}

class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

class PosixHeldFolder final : public HeldFolder {
public:
    explicit PosixHeldFolder(int fd) : fd_(fd) {}
    PosixHeldFolder(const PosixHeldFolder&) = delete;
    PosixHeldFolder& operator=(const PosixHeldFolder&) = delete;
    ~PosixHeldFolder() override { ::close(fd_); }

    std::optional<std::vector<DirEntry>> list() override { return listFolderFd(fd_, SIZE_MAX); }

    std::unique_ptr<HeldFolder> enter(const std::string& name) override {
        // O_NOFOLLOW refuses a link in the last step, O_DIRECTORY anything but a folder.
        const int fd = ::openat(fd_, name.c_str(),
                                O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        return fd < 0 ? nullptr : std::make_unique<PosixHeldFolder>(fd);
    }

    bool deleteFile(const std::string& name) override {
        return ::unlinkat(fd_, name.c_str(), 0) == 0;
    }

    // A link there now is not a folder to unlinkat, so it stays.
    bool removeFolder(const std::string& name) override {
        return ::unlinkat(fd_, name.c_str(), AT_REMOVEDIR) == 0;
    }

    std::optional<std::uint64_t> idleFile(const std::string& name, std::uint64_t writtenBeforeMs,
                                          IdleFileUse use) override {
        // Opening a pipe or a device acts on it: those are never opened.
        struct stat listed {};
        if (::fstatat(fd_, name.c_str(), &listed, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(listed.st_mode))
            return std::nullopt;
        const OpenFile file(
            ::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened {};
        if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
            !sameFile(listed, opened) || millisSinceEpoch(opened.st_mtim) >= writtenBeforeMs)
            return std::nullopt;
        const Lease lease = takeLease(file.get());
        if (lease == Lease::Held)
            return std::nullopt;
        const bool taken = use == IdleFileUse::Measure || ::unlinkat(fd_, name.c_str(), 0) == 0;
        if (lease == Lease::Taken)
            ::fcntl(file.get(), F_SETLEASE, F_UNLCK);
        return taken ? std::optional(static_cast<std::uint64_t>(opened.st_size)) : std::nullopt;
    }

private:
    int fd_;
};

} // namespace

std::unique_ptr<HeldFolder> HeldFolder::open(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    return fd < 0 ? nullptr : std::make_unique<PosixHeldFolder>(fd);
}

} // namespace hubora
