#include "platform/file_ops.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

namespace hubora {
namespace {

// Readers and writers hold the document for milliseconds; a second is plenty to wait them out.
constexpr int kAttempts = 200;
constexpr std::chrono::milliseconds kPause{5};

bool isTransient(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
           error == ERROR_LOCK_VIOLATION;
}

} // namespace

bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (::MoveFileExW(from.c_str(), to.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        if (!isTransient(::GetLastError()))
            return false;
        std::this_thread::sleep_for(kPause);
    }
    return false;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < kAttempts && file == INVALID_HANDLE_VALUE; ++attempt) {
        file = ::CreateFileW(path.c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (!isTransient(::GetLastError()))
                return std::nullopt;
            std::this_thread::sleep_for(kPause);
        }
    }
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::string bytes;
    char buf[65536];
    DWORD got = 0;
    bool ok;
    while ((ok = ::ReadFile(file, buf, sizeof buf, &got, nullptr)) && got > 0)
        bytes.append(buf, got);
    ::CloseHandle(file);
    if (!ok)
        return std::nullopt;
    return bytes;
}

} // namespace hubora

namespace hubora {
namespace {

std::string systemMessage(DWORD error) {
    return std::system_category().message(static_cast<int>(error));
}

class Win32NewFile final : public NewFile {
public:
    explicit Win32NewFile(HANDLE file) : file_(file) {}
    Win32NewFile(const Win32NewFile&) = delete;
    Win32NewFile& operator=(const Win32NewFile&) = delete;
    ~Win32NewFile() override { ::CloseHandle(file_); }

    bool write(std::string_view bytes, std::string& error) override {
        while (!bytes.empty()) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
            DWORD written = 0;
            if (!::WriteFile(file_, bytes.data(), chunk, &written, nullptr)) {
                error = systemMessage(::GetLastError());
                return false;
            }
            bytes.remove_prefix(written);
        }
        return true;
    }

    bool flushToDisk() override { return ::FlushFileBuffers(file_) != FALSE; }

private:
    HANDLE file_;
};

} // namespace

std::unique_ptr<NewFile> NewFile::create(const std::filesystem::path& path, Mode,
                                         std::string& error) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = systemMessage(::GetLastError());
        return nullptr;
    }
    return std::make_unique<Win32NewFile>(file);
}

bool deleteFileEntry(const std::filesystem::path& path) {
    return ::DeleteFileW(path.c_str()) != FALSE;
}

bool createPrivateFolder(const std::filesystem::path& path) {
    // The per-user folders the data folder lives in already keep other users out.
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

bool removeEmptyFolder(const std::filesystem::path& path) {
    return ::RemoveDirectoryW(path.c_str()) != FALSE;
}

} // namespace hubora
