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

std::wstring unixName(const std::filesystem::path& path) {
    using ToUnix = char*(CDECL*)(LPCWSTR);
    const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void (*)()>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* name = toUnix ? toUnix(std::filesystem::absolute(path).c_str()) : nullptr;
    if (!name)
        return {};
    std::wstring wide(::MultiByteToWideChar(CP_UTF8, 0, name, -1, nullptr, 0), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, name, -1, wide.data(), static_cast<int>(wide.size()));
    ::HeapFree(::GetProcessHeap(), 0, name);
    wide.pop_back();
    return wide;
}

// Wine cannot make junctions (it refuses the reparse request), but the host's symbolic links
// are what its users meet instead, and Wine lists them as reparse points without a tag. The
// host's own ln makes one; on Windows there is no host and this fails.
bool makeHostLink(const std::filesystem::path& link, const std::filesystem::path& target) {
    const std::wstring from = unixName(target), to = unixName(link);
    if (from.empty() || to.empty())
        return false;
    std::wstring command = L"ln -s \"" + from + L"\" \"" + to + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(L"Z:\\bin\\ln", command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &info))
        return false;
    ::WaitForSingleObject(info.hProcess, 10000);
    DWORD code = 1;
    ::GetExitCodeProcess(info.hProcess, &code);
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return code == 0;
}

// A junction: an empty folder made into a mount-point reparse point aimed at the target.
bool makeJunction(const std::filesystem::path& link, const std::filesystem::path& target) {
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
    if (handle == INVALID_HANDLE_VALUE) {
        ::RemoveDirectoryW(link.c_str());
        return false;
    }
    DWORD returned = 0;
    const BOOL ok =
        ::DeviceIoControl(handle, FSCTL_SET_REPARSE_POINT, storage.data(),
                          static_cast<DWORD>(storage.size()), nullptr, 0, &returned, nullptr);
    ::CloseHandle(handle);
    if (!ok)
        ::RemoveDirectoryW(link.c_str());
    return ok != FALSE;
}

} // namespace

bool makeFolderLink(const std::filesystem::path& link, const std::filesystem::path& target) {
    return makeJunction(link, target) || makeHostLink(link, target);
}

} // namespace hubora::test
