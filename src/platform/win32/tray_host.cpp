#include "platform/tray_host.h"

#include "platform/agent_log.h"
#include "platform/win32/agent_window.h"
#include "platform/win32/wide.h"

#include <windows.h>

// After windows.h, which it needs.
#include <shellapi.h>

#include <cwchar>

namespace hubora {
namespace {

constexpr UINT kUserEventMessage = WM_APP + 1;
constexpr UINT kIconMessage = WM_APP + 2;
constexpr UINT kIconId = 1;
constexpr UINT_PTR kRetryTimer = 1;

template <std::size_t N> void copyText(wchar_t (&to)[N], const std::string& text) {
    std::wcsncpy(to, toWide(text).c_str(), N - 1);
    to[N - 1] = L'\0';
}

// Menu command ids are the item's index plus one (zero means nothing was chosen).
UINT commandOf(std::size_t item) {
    return static_cast<UINT>(item + 1);
}

HICON iconFromRgba(const TrayImage& image) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = -image.height; // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP color = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!color)
        return nullptr;
    auto* out = static_cast<std::uint8_t*>(bits);
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        out[i] = image.rgba[i + 2];
        out[i + 1] = image.rgba[i + 1];
        out[i + 2] = image.rgba[i];
        out[i + 3] = image.rgba[i + 3];
    }
    // With an alpha channel in the colour bitmap the mask only has to exist.
    const std::vector<std::uint8_t> maskBits(
        static_cast<std::size_t>((image.width + 15) / 16 * 2 * image.height), 0);
    const HBITMAP mask = ::CreateBitmap(image.width, image.height, 1, 1, maskBits.data());
    HICON icon = nullptr;
    if (mask) {
        ICONINFO parts{TRUE, 0, 0, mask, color};
        icon = ::CreateIconIndirect(&parts);
        ::DeleteObject(mask);
    }
    ::DeleteObject(color);
    return icon;
}

HMENU buildMenu(const std::vector<MenuItem>& items) {
    const HMENU menu = ::CreatePopupMenu();
    if (!menu)
        return nullptr;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        if (item.kind == MenuItem::Kind::Separator) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT flags = MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED);
        ::AppendMenuW(menu, flags, commandOf(i), toWide(item.label).c_str());
    }
    return menu;
}

class WindowTrayHost final : public TrayHost {
public:
    WindowTrayHost(HWND window, TrayRetry retry)
        : window_(window), retry_(retry),
          taskbarCreated_(::RegisterWindowMessageW(L"TaskbarCreated")),
          secondStart_(::RegisterWindowMessageW(kSecondStartMessage)) {
        ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~WindowTrayHost() override {
        removeIcon();
        if (menu_)
            ::DestroyMenu(menu_);
        ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        ::DestroyWindow(window_);
    }

    bool post(std::uint8_t userEvent) override {
        return ::PostMessageW(window_, kUserEventMessage, userEvent, 0) != 0;
    }

    TrayError createIcon(const TrayImage& image, const std::string& tooltip,
                         const std::vector<MenuItem>& menu, bool hidden) override {
        icon_ = iconFromRgba(image);
        if (!icon_)
            return TrayError::Icon;
        menu_ = buildMenu(menu);
        hidden_ = hidden;
        data_.cbSize = sizeof data_;
        data_.hWnd = window_;
        data_.uID = kIconId;
        data_.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE | NIF_STATE;
        data_.uCallbackMessage = kIconMessage;
        data_.hIcon = icon_;
        copyText(data_.szTip, tooltip);
        if (!menu_)
            return TrayError::Tray;
        // At logon Explorer may not have its notification area yet; the icon is offered again
        // from the loop rather than the agent vanishing for the whole session.
        if (!addIcon()) {
            logWarning("tray", "the notification area refused the icon; offering it again");
            ::SetTimer(window_, kRetryTimer, static_cast<UINT>(retry_.interval.count()), nullptr);
        }
        return TrayError::None;
    }

    void setIconHidden(bool hidden) override {
        hidden_ = hidden;
        if (!added_)
            return;
        NOTIFYICONDATAW change = data_;
        change.uFlags = NIF_STATE;
        change.dwState = hidden ? NIS_HIDDEN : 0;
        change.dwStateMask = NIS_HIDDEN;
        ::Shell_NotifyIconW(NIM_MODIFY, &change);
    }

    void setChecked(std::size_t item, bool checked) override {
        ::CheckMenuItem(menu_, commandOf(item),
                        MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    }

    void notify(const std::string& title, const std::string& text) override {
        balloon_ = data_;
        balloon_.uFlags = NIF_INFO;
        balloon_.dwInfoFlags = NIIF_WARNING;
        copyText(balloon_.szInfoTitle, title);
        copyText(balloon_.szInfo, text);
        balloonPending_ = true;
        showPendingBalloon();
    }

    int run(const Handler& handler) override {
        handler_ = &handler;
        MSG msg;
        while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        handler_ = nullptr;
        // Leaving the icon behind would show a dead entry until the pointer passes over it.
        removeIcon();
        return exitCode_.value_or(0);
    }

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* host = reinterpret_cast<WindowTrayHost*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        // Signing out or shutting down must never wait on the agent.
        if (message == WM_QUERYENDSESSION)
            return TRUE;
        if (host && host->handle(message, wParam, lParam))
            return 0;
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

private:
    bool addIcon() {
        data_.dwState = hidden_ ? NIS_HIDDEN : 0;
        data_.dwStateMask = NIS_HIDDEN;
        added_ = ::Shell_NotifyIconW(NIM_ADD, &data_) != FALSE;
        if (added_) {
            ::KillTimer(window_, kRetryTimer);
            showPendingBalloon();
        }
        return added_;
    }

    void showPendingBalloon() {
        if (added_ && balloonPending_)
            balloonPending_ = !::Shell_NotifyIconW(NIM_MODIFY, &balloon_);
    }

    void retryAdd() {
        if (addIcon()) {
            logInfo("tray",
                    "the icon was taken after " + std::to_string(retries_ + 1) + " more offers");
            return;
        }
        if (++retries_ >= retry_.attempts) {
            ::KillTimer(window_, kRetryTimer);
            deliver({.kind = TrayLoopEvent::Kind::IconFailed});
        }
    }

    void removeIcon() {
        if (added_)
            ::Shell_NotifyIconW(NIM_DELETE, &data_);
        added_ = false;
        if (icon_)
            ::DestroyIcon(icon_);
        icon_ = nullptr;
    }

    bool handle(UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kUserEventMessage) {
            deliver({.kind = TrayLoopEvent::Kind::User,
                     .userEvent = static_cast<std::uint8_t>(wParam)});
            return true;
        }
        if (message == kIconMessage) {
            const UINT mouse = LOWORD(lParam);
            if (mouse == WM_LBUTTONUP || mouse == WM_RBUTTONUP)
                showMenu();
            return true;
        }
        if (message == WM_TIMER && wParam == kRetryTimer) {
            retryAdd();
            return true;
        }
        // Explorer (re)started: its new taskbar knows nothing of our icon.
        if (message == taskbarCreated_ && icon_) {
            addIcon();
            return true;
        }
        if (message == secondStart_) {
            deliver({.kind = TrayLoopEvent::Kind::SecondStart});
            return true;
        }
        // Windows ends the process soon after this returns: the last work is done inside.
        if (message == WM_ENDSESSION) {
            if (wParam)
                deliver({.kind = TrayLoopEvent::Kind::SessionEnd});
            return true;
        }
        // The installer's polite request; the window itself stays until the process ends.
        if (message == WM_CLOSE) {
            deliver({.kind = TrayLoopEvent::Kind::Close});
            return true;
        }
        return false;
    }

    void showMenu() {
        deliver({.kind = TrayLoopEvent::Kind::MenuOpening});
        POINT at{};
        ::GetCursorPos(&at);
        // Without this the menu would not close when the user clicks elsewhere.
        ::SetForegroundWindow(window_);
        const UINT chosen = ::TrackPopupMenu(menu_, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                             at.x, at.y, 0, window_, nullptr);
        ::PostMessageW(window_, WM_NULL, 0, 0);
        if (chosen > 0)
            deliver({.kind = TrayLoopEvent::Kind::MenuClick, .item = chosen - 1u});
    }

    void deliver(const TrayLoopEvent& event) {
        if (!handler_ || exitCode_)
            return;
        if ((exitCode_ = (*handler_)(event)))
            ::PostQuitMessage(*exitCode_);
    }

    HWND window_;
    TrayRetry retry_;
    UINT taskbarCreated_;
    UINT secondStart_;
    HICON icon_ = nullptr;
    HMENU menu_ = nullptr;
    NOTIFYICONDATAW data_{};
    NOTIFYICONDATAW balloon_{};
    bool balloonPending_ = false;
    int retries_ = 0;
    bool added_ = false;
    bool hidden_ = false;
    const Handler* handler_ = nullptr;
    std::optional<int> exitCode_;
};

} // namespace

std::unique_ptr<TrayHost> createSystemTrayHost(TrayRetry retry) {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowTrayHost::windowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kAgentWindowClass;
    ::RegisterClassExW(&wc);
    // A hidden top-level window hears the taskbar's re-creation broadcast; where no desktop
    // exists only a message-only window can be made, and the icon will then fail on its own.
    HWND window = ::CreateWindowExW(0, kAgentWindowClass, L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                                    nullptr, instance, nullptr);
    if (!window)
        window = ::CreateWindowExW(0, kAgentWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   instance, nullptr);
    if (!window)
        return nullptr;
    return std::make_unique<WindowTrayHost>(window, retry);
}

} // namespace hubora
