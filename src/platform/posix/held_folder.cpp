#include "platform/held_folder.h"

#include "platform/posix/folder_fd.h"

#include <fcntl.h>
#include <unistd.h>

namespace hubora {
namespace {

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

private:
    int fd_;
};

} // namespace

std::unique_ptr<HeldFolder> HeldFolder::open(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    return fd < 0 ? nullptr : std::make_unique<PosixHeldFolder>(fd);
}

} // namespace hubora
