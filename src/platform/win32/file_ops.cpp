#include "platform/file_ops.h"

#include <windows.h>

#include <chrono>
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
