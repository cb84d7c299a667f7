#include "platform/held_folder.h"

#include "core/paths.h"
#include "platform/win32/file_time.h"

#include <windows.h>

namespace hubora {
namespace {

// Opened without FILE_SHARE_DELETE: while the handle is held, nobody can rename, delete or
// replace the folder, nor any folder above it on the walk, so the paths below stay this tree.
HANDLE holdFolder(const std::filesystem::path& path, bool refuseReparsePoint) {
    const DWORD flags =
        FILE_FLAG_BACKUP_SEMANTICS | (refuseReparsePoint ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    const HANDLE folder =
        ::CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, flags, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return nullptr;
    // Decided on what was opened, not on an earlier listing: a reparse point of any kind
    // (junction, symbolic link, mount point) is never entered.
    FILE_ATTRIBUTE_TAG_INFO info{};
    const bool isFolder =
        ::GetFileInformationByHandleEx(folder, FileAttributeTagInfo, &info, sizeof info) &&
        (info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
        !(refuseReparsePoint && (info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0);
    if (!isFolder) {
        ::CloseHandle(folder);
        return nullptr;
    }
    return folder;
}

// Not a folder, link, reparse point (an AF_UNIX socket is one) or device.
bool isRegularFile(DWORD attributes) {
    return (attributes &
            (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) == 0;
}

class Win32HeldFolder final : public HeldFolder {
public:
    Win32HeldFolder(HANDLE handle, std::filesystem::path path)
        : handle_(handle), path_(std::move(path)) {}
    Win32HeldFolder(const Win32HeldFolder&) = delete;
    Win32HeldFolder& operator=(const Win32HeldFolder&) = delete;
    ~Win32HeldFolder() override { ::CloseHandle(handle_); }

    std::optional<std::vector<DirEntry>> list() override { return listDirectory(path_, SIZE_MAX); }

    std::unique_ptr<HeldFolder> enter(const std::string& name) override {
        auto path = child(name);
        const HANDLE handle = holdFolder(path, true);
        return handle ? std::make_unique<Win32HeldFolder>(handle, std::move(path)) : nullptr;
    }

    // DeleteFileW removes a symbolic link itself and fails on a folder or junction.
    bool deleteFile(const std::string& name) override {
        return ::DeleteFileW(child(name).c_str()) != FALSE;
    }

    // RemoveDirectoryW takes a junction swapped in away itself, never what it points to.
    bool removeFolder(const std::string& name) override {
        return ::RemoveDirectoryW(child(name).c_str()) != FALSE;
    }

    // Opening for deletion is refused while another program holds the file without sharing
    // deletion: such a file stays, and is not counted either. The deletion goes through the
    // handle opened, so it takes the file that was checked.
    std::optional<std::uint64_t> idleFile(const std::string& name, std::uint64_t writtenBeforeMs,
                                          IdleFileUse use) override {
        const HANDLE file =
            ::CreateFileW(child(name).c_str(), DELETE | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return std::nullopt;
        BY_HANDLE_FILE_INFORMATION info{};
        std::optional<std::uint64_t> size;
        if (::GetFileInformationByHandle(file, &info) && isRegularFile(info.dwFileAttributes) &&
            millisSinceEpoch(info.ftLastWriteTime) < writtenBeforeMs) {
            FILE_DISPOSITION_INFO dispose{};
            dispose.DeleteFile = TRUE;
            if (use == IdleFileUse::Measure ||
                ::SetFileInformationByHandle(file, FileDispositionInfo, &dispose, sizeof dispose))
                size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
        }
        ::CloseHandle(file);
        return size;
    }

private:
    std::filesystem::path child(const std::string& name) const {
        return path_ / pathFromUtf8(name);
    }

    HANDLE handle_;
    std::filesystem::path path_;
};

} // namespace

std::unique_ptr<HeldFolder> HeldFolder::open(const std::filesystem::path& path) {
    const HANDLE handle = holdFolder(path, false);
    return handle ? std::make_unique<Win32HeldFolder>(handle, path) : nullptr;
}

} // namespace hubora
