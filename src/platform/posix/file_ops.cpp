#include "platform/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

bool deleteFileEntry(const std::filesystem::path& path) {
    return ::unlink(path.c_str()) == 0;
}

bool createPrivateFolder(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (::mkdir(path.c_str(), 0700) == 0)
        return true;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    // A folder made by an older build, or by hand, is narrowed too.
    if ((info.st_mode & 07777) != 0700)
        ::chmod(path.c_str(), 0700);
    return true;
}

bool removeEmptyFolder(const std::filesystem::path& path) {
    return ::rmdir(path.c_str()) == 0;
}

} // namespace hubora

namespace hubora {
namespace {

class PosixNewFile final : public NewFile {
public:
    explicit PosixNewFile(int fd) : fd_(fd) {}
    PosixNewFile(const PosixNewFile&) = delete;
    PosixNewFile& operator=(const PosixNewFile&) = delete;
    ~PosixNewFile() override { ::close(fd_); }

    bool write(std::string_view bytes, std::string& error) override {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error = std::strerror(errno);
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    bool flushToDisk() override { return ::fsync(fd_) == 0; }

private:
    int fd_;
};

} // namespace

std::unique_ptr<NewFile> NewFile::create(const std::filesystem::path& path, Mode mode,
                                         std::string& error) {
    const mode_t permissions = mode == Mode::Executable ? 0755
                               : mode == Mode::Private  ? 0600
                                                        : 0644;
    int fd;
    do
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, permissions);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    // An older file keeps its mode through O_TRUNC; a download must be runnable all the same,
    // and a private file private.
    if (mode != Mode::Data)
        ::fchmod(fd, permissions);
    return std::make_unique<PosixNewFile>(fd);
}

} // namespace hubora
