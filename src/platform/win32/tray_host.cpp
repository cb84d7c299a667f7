#include "platform/tray_host.h"

#include "platform/agent_log.h"
#include "platform/win32/agent_window.h"
#include "platform/win32/wide.h"

#include <windows.h>

// After windows.h, which they need.
#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <cwchar>

namespace hubora {
namespace {

constexpr UINT kUserEventMessage = WM_APP + 1;
constexpr UINT kIconMessage = WM_APP + 2;
constexpr UINT kIconId = 1;
constexpr UINT_PTR kRetryTimer = 1;
constexpr UINT_PTR kTickTimer = 2;
constexpr UINT_PTR kActivateTimer = 3;
constexpr UINT_PTR kHideTimer = 4;
// The shell shows a balloon for at most this long; its end is not always reported.
constexpr UINT kLongestBalloonMs = 10000;
// The program icon's resource id.
constexpr WORD kProgramIcon = 1;

template <std::size_t N> void copyText(wchar_t (&to)[N], const std::string& text) {
    std::wcsncpy(to, toWide(text).c_str(), N - 1);
    to[N - 1] = L'\0';
}

// Menu command ids are the item's index plus one (zero means nothing was chosen).
UINT commandOf(std::size_t item) {
    return static_cast<UINT>(item + 1);
}

// The program's icon at the notification area's size for the window's DPI, drawn for that size
// where the resource has it; a program without the resource (a test) shows the system's.
HICON loadSmallIcon() {
    HICON icon = nullptr;
    if (SUCCEEDED(::LoadIconMetric(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIcon),
                                   LIM_SMALL, &icon)))
        return icon;
    if (SUCCEEDED(::LoadIconMetric(nullptr, IDI_APPLICATION, LIM_SMALL, &icon)))
        return icon;
    return nullptr;
}

HMENU buildMenu(const std::vector<MenuItem>& items) {
    const HMENU menu = ::CreatePopupMenu();
    if (!menu)
        return nullptr;
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Separator) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT flags = MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED) |
                           (item.enabled ? MF_ENABLED : MF_GRAYED);
        ::AppendMenuW(menu, flags, commandOf(item.id), toWide(item.label).c_str());
        if (item.isDefault)
            ::SetMenuDefaultItem(menu, commandOf(item.id), FALSE);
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

    TrayError createIcon(const std::string& tooltip, const std::vector<MenuItem>& menu,
                         bool hidden) override {
        icon_ = loadSmallIcon();
        if (!icon_)
            return TrayError::Icon;
        menu_ = buildMenu(menu);
        hidden_ = hidden;
        data_.cbSize = sizeof data_;
        data_.hWnd = window_;
        data_.uID = kIconId;
        data_.uFlags = NIF_ICON | NIF_TIP | NIF_SHOWTIP | NIF_MESSAGE | NIF_STATE;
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
        // Hiding the icon would take its balloon along unread.
        if (hidden && balloonShowing_) {
            ::SetTimer(window_, kHideTimer, kLongestBalloonMs, nullptr);
            return;
        }
        applyHidden();
    }

    void setMenu(const std::vector<MenuItem>& menu) override {
        if (const HMENU built = buildMenu(menu)) {
            if (menu_)
                ::DestroyMenu(menu_);
            menu_ = built;
        }
    }

    void setChecked(std::size_t id, bool checked) override {
        ::CheckMenuItem(menu_, commandOf(id), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    }

    void setTooltip(const std::string& tooltip) override {
        copyText(data_.szTip, tooltip);
        modify(NIF_TIP | NIF_SHOWTIP);
    }

    void notify(const std::string& title, const std::string& text) override {
        balloon_ = data_;
        balloon_.uFlags = NIF_INFO;
        // The program's own icon, so that the notification says whose it is.
        balloon_.dwInfoFlags = NIIF_USER | NIIF_LARGE_ICON;
        copyText(balloon_.szInfoTitle, title);
        copyText(balloon_.szInfo, text);
        balloonPending_ = true;
        showPendingBalloon();
    }

    void startTicks(std::chrono::seconds interval) override {
        ::SetTimer(window_, kTickTimer, static_cast<UINT>(interval.count() * 1000), nullptr);
    }
    void stopTicks() override { ::KillTimer(window_, kTickTimer); }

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
            // Version 4: clicks arrive as selections and context-menu requests, mouse or keyboard.
            NOTIFYICONDATAW version = data_;
            version.uVersion = NOTIFYICON_VERSION_4;
            ::Shell_NotifyIconW(NIM_SETVERSION, &version);
            showPendingBalloon();
        }
        return added_;
    }

    void modify(UINT flags) {
        if (!added_)
            return;
        NOTIFYICONDATAW change = data_;
        change.uFlags = flags;
        ::Shell_NotifyIconW(NIM_MODIFY, &change);
    }

    void applyHidden() {
        ::KillTimer(window_, kHideTimer);
        data_.dwState = hidden_ ? NIS_HIDDEN : 0;
        data_.dwStateMask = NIS_HIDDEN;
        modify(NIF_STATE);
    }

    // The icon for the DPI now in force: after a change of scale, or a new taskbar.
    void reloadIcon() {
        const HICON fresh = loadSmallIcon();
        if (!fresh)
            return;
        if (icon_)
            ::DestroyIcon(icon_);
        icon_ = data_.hIcon = fresh;
        modify(NIF_ICON);
    }

    void showPendingBalloon() {
        if (!added_ || !balloonPending_)
            return;
        balloonPending_ = !::Shell_NotifyIconW(NIM_MODIFY, &balloon_);
        balloonShowing_ = !balloonPending_;
    }

    void balloonEnded() {
        balloonShowing_ = false;
        if (hidden_)
            applyHidden();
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

    // A double click begins with a single one: the first selection acts, and what follows
    // within the double-click time belongs to the same gesture.
    void activate() {
        if (activating_)
            return;
        activating_ = true;
        ::SetTimer(window_, kActivateTimer, ::GetDoubleClickTime(), nullptr);
        deliver({.kind = TrayLoopEvent::Kind::Activate});
    }

    void onIconMessage(WPARAM wParam, LPARAM lParam) {
        switch (LOWORD(lParam)) {
        case NIN_SELECT:
        case NIN_KEYSELECT:
        case WM_LBUTTONDBLCLK:
            activate();
            break;
        case WM_CONTEXTMENU:
            showMenu(GET_X_LPARAM(wParam), GET_Y_LPARAM(wParam));
            break;
        case NIN_BALLOONUSERCLICK:
            balloonEnded();
            deliver({.kind = TrayLoopEvent::Kind::BalloonClick});
            break;
        case NIN_BALLOONTIMEOUT:
        case NIN_BALLOONHIDE:
            balloonEnded();
            break;
        default:
            break;
        }
    }

    bool onTimer(WPARAM timer) {
        switch (timer) {
        case kRetryTimer:
            retryAdd();
            return true;
        case kTickTimer:
            deliver({.kind = TrayLoopEvent::Kind::Tick});
            return true;
        case kActivateTimer:
            ::KillTimer(window_, kActivateTimer);
            activating_ = false;
            return true;
        case kHideTimer:
            balloonEnded();
            return true;
        default:
            return false;
        }
    }

    bool handle(UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kUserEventMessage) {
            deliver({.kind = TrayLoopEvent::Kind::User,
                     .userEvent = static_cast<std::uint8_t>(wParam)});
            return true;
        }
        if (message == kIconMessage) {
            onIconMessage(wParam, lParam);
            return true;
        }
        if (message == WM_TIMER)
            return onTimer(wParam);
        // Explorer (re)started: its new taskbar knows nothing of our icon, and the scale may
        // have changed with it.
        if (message == taskbarCreated_ && icon_) {
            reloadIcon();
            addIcon();
            return true;
        }
        if (message == WM_DPICHANGED || message == WM_DISPLAYCHANGE) {
            if (icon_)
                reloadIcon();
            return message == WM_DPICHANGED;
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

    void showMenu(int x, int y) {
        deliver({.kind = TrayLoopEvent::Kind::MenuOpening});
        // Without this the menu would not close when the user clicks elsewhere.
        ::SetForegroundWindow(window_);
        const UINT chosen = ::TrackPopupMenuEx(
            menu_,
            TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON |
                (::GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN),
            x, y, window_, nullptr);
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
    bool balloonShowing_ = false;
    bool activating_ = false;
    int retries_ = 0;
    bool added_ = false;
    bool hidden_ = false;
    const Handler* handler_ = nullptr;
    std::optional<int> exitCode_;
};

} // namespace

std::unique_ptr<TrayHost> createSystemTrayHost(TrayRetry retry, std::vector<TrayPicture>) {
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
