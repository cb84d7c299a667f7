#include "platform/desktop.h"

#include "platform/win32/wide.h"

#include <windows.h>

namespace hubora {

std::optional<std::uint32_t> idleMilliseconds() {
    LASTINPUTINFO info{};
    info.cbSize = sizeof info;
    if (!::GetLastInputInfo(&info))
        return std::nullopt;
    return static_cast<std::uint32_t>(::GetTickCount() - info.dwTime);
}

std::optional<std::uint32_t> foregroundProcessId() {
    const HWND window = ::GetForegroundWindow();
    if (!window)
        return std::nullopt;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    return pid;
}

std::optional<std::string> processImageName(std::uint32_t pid) {
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return std::nullopt;
    wchar_t path[MAX_PATH * 4];
    DWORD size = static_cast<DWORD>(std::size(path));
    const BOOL ok = ::QueryFullProcessImageNameW(process, 0, path, &size);
    ::CloseHandle(process);
    if (!ok)
        return std::nullopt;
    std::wstring_view full(path, size);
    const std::size_t slash = full.find_last_of(L"\\/");
    return fromWide(slash == std::wstring_view::npos ? full : full.substr(slash + 1));
}

} // namespace hubora
