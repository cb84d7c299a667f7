#include "support/folder_link.h"

#include <windows.h>
#include <winioctl.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace hubora::test {
namespace {

// The mount-point reparse buffer (not in MinGW's user-mode headers).
struct MountPointBuffer {
    DWORD tag;
    WORD dataLength;
    WORD reserved;
    WORD substituteOffset;
    WORD substituteLength;
    WORD printOffset;
    WORD printLength;
    wchar_t paths[1];
};

} // namespace

// A junction: an empty folder made into a mount-point reparse point aimed at the target.
bool makeFolderLink(const std::filesystem::path& link, const std::filesystem::path& target) {
    if (!::CreateDirectoryW(link.c_str(), nullptr))
        return false;
    const std::wstring substitute = L"\\??\\" + std::filesystem::absolute(target).wstring();
    const std::wstring print = std::filesystem::absolute(target).wstring();
    const std::size_t pathBytes = (substitute.size() + 1 + print.size() + 1) * sizeof(wchar_t);
    std::vector<char> storage(offsetof(MountPointBuffer, paths) + pathBytes);
    auto* buffer = reinterpret_cast<MountPointBuffer*>(storage.data());
    buffer->tag = IO_REPARSE_TAG_MOUNT_POINT;
    buffer->dataLength = static_cast<WORD>(8 + pathBytes);
    buffer->substituteOffset = 0;
    buffer->substituteLength = static_cast<WORD>(substitute.size() * sizeof(wchar_t));
    buffer->printOffset = static_cast<WORD>((substitute.size() + 1) * sizeof(wchar_t));
    buffer->printLength = static_cast<WORD>(print.size() * sizeof(wchar_t));
    std::memcpy(buffer->paths, substitute.c_str(), (substitute.size() + 1) * sizeof(wchar_t));
    std::memcpy(buffer->paths + substitute.size() + 1, print.c_str(),
                (print.size() + 1) * sizeof(wchar_t));
    const HANDLE handle =
        ::CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    DWORD returned = 0;
    const BOOL ok =
        ::DeviceIoControl(handle, FSCTL_SET_REPARSE_POINT, storage.data(),
                          static_cast<DWORD>(storage.size()), nullptr, 0, &returned, nullptr);
    ::CloseHandle(handle);
    return ok != FALSE;
}

} // namespace hubora::test
