#include "platform/desktop.h"

#include "core/thread_start.h"
#include "platform/process_launcher.h"
#include "platform/process_table.h"
#include "platform/system_tools.h"
#include "platform/win32/media_keys.h"
#include "platform/win32/wide.h"

#include <windows.h>

// After windows.h, which they need.
#include <powrprof.h>
#include <psapi.h>
#include <shellapi.h>

namespace hubora {
namespace {

class Win32Desktop final : public Desktop {
public:
    Win32Desktop(ProcessLauncher& launcher, ProcessTable& processes)
        : launcher_(launcher), processes_(processes) {}

    std::optional<std::uint32_t> idleMilliseconds() override {
        LASTINPUTINFO info{};
        info.cbSize = sizeof info;
        if (!::GetLastInputInfo(&info))
            return std::nullopt;
        return static_cast<std::uint32_t>(::GetTickCount() - info.dwTime);
    }

    std::optional<std::uint32_t> foregroundProcessId() override {
        const HWND window = ::GetForegroundWindow();
        if (!window)
            return std::nullopt;
        DWORD pid = 0;
        ::GetWindowThreadProcessId(window, &pid);
        return pid;
    }
    bool hasForeground() const override { return true; }

    std::optional<std::string> processImageName(std::uint32_t pid) override {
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

    void mediaKey(MediaKey key) override {
        const KeyTaps press = keyTapsOf(key);
        for (int i = 0; i < press.taps; ++i) {
            ::keybd_event(press.virtualKey, 0, 0, 0);
            ::keybd_event(press.virtualKey, 0, KEYEVENTF_KEYUP, 0);
        }
    }

    bool power(PowerAction action) override {
        switch (action) {
        case PowerAction::Lock:
            return ::LockWorkStation() != FALSE;
        case PowerAction::Sleep:
            // Sleep, not hibernation; not forced; wake events stay enabled.
            return ::SetSuspendState(FALSE, FALSE, FALSE) != FALSE;
        case PowerAction::Shutdown:
            return launcher_.startProgram("shutdown", {"/s", "/t", "0"}).has_value();
        case PowerAction::Restart:
            return launcher_.startProgram("shutdown", {"/r", "/t", "0"}).has_value();
        }
        return false;
    }

    // A new Explorer window belongs to the shell's existing process, so it is found by its class.
    bool showFolder(const std::string& folder) override {
        std::vector<std::string> args;
        if (!folder.empty())
            args.push_back(folder);
        if (!launcher_.startProgram("explorer", args))
            return false;
        // The window opens either way; without a thread it just is not brought forward.
        (void)tryStartThread(
            [&launcher = launcher_] { launcher.focusWindowByClass("CabinetWClass"); });
        return true;
    }

    bool openTool(SystemTool tool) override { return startSystemTool(launcher_, *this, tool); }

    std::uint64_t recycleBinBytes() override {
        SHQUERYRBINFO info{};
        info.cbSize = sizeof info;
        if (::SHQueryRecycleBinW(nullptr, &info) != S_OK || info.i64Size <= 0)
            return 0;
        return static_cast<std::uint64_t>(info.i64Size);
    }

    void emptyRecycleBin() override {
        ::SHEmptyRecycleBinW(nullptr, nullptr,
                             SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI | SHERB_NOSOUND);
    }

    std::filesystem::path tempFolder() override {
        wchar_t buf[MAX_PATH + 1];
        const DWORD n = ::GetTempPathW(static_cast<DWORD>(std::size(buf)), buf);
        if (n == 0 || n > MAX_PATH)
            return {};
        return std::filesystem::path(std::wstring_view(buf, n));
    }

    // Processes of other users or higher integrity cannot be opened and are passed over.
    void trimWorkingSets() override {
        for (const ProcessSample& process : processes_.read()) {
            const HANDLE handle =
                ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_SET_QUOTA, FALSE, process.pid);
            if (!handle)
                continue;
            ::K32EmptyWorkingSet(handle);
            ::CloseHandle(handle);
        }
    }

    void flushDnsCache() override { launcher_.runHidden("ipconfig", {"/flushdns"}); }

    std::optional<std::filesystem::path> wallpaperPath() override {
        wchar_t buf[MAX_PATH + 1]{};
        if (!::SystemParametersInfoW(SPI_GETDESKWALLPAPER, static_cast<UINT>(std::size(buf)), buf,
                                     0) ||
            buf[0] == L'\0')
            return std::nullopt;
        return std::filesystem::path(std::wstring_view(buf));
    }

private:
    ProcessLauncher& launcher_;
    ProcessTable& processes_;
};

} // namespace

std::unique_ptr<Desktop> createSystemDesktop(ProcessLauncher& launcher, ProcessTable& processes) {
    return std::make_unique<Win32Desktop>(launcher, processes);
}

} // namespace hubora
