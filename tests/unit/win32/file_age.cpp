#include "support/file_age.h"

#include <windows.h>

#include <cstdint>

namespace hubora::test {

// Folders open only with backup semantics; a reparse point is opened itself.
bool ageTwoDays(const std::filesystem::path& path) {
    const HANDLE handle = ::CreateFileW(
        path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    constexpr std::uint64_t kTwoDays = 48ULL * 3600 * 10000000; // in 100-nanosecond ticks
    const std::uint64_t ticks =
        ((static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime) - kTwoDays;
    const FILETIME back{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    const bool set = ::SetFileTime(handle, nullptr, &back, &back) != FALSE;
    ::CloseHandle(handle);
    return set;
}

} // namespace hubora::test
