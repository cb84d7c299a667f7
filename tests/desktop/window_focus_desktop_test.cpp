// Bringing a started program's window forward, on a real desktop (Wine under Xvfb): the window
// must take the user's typing at once, with its menu bar left alone.
#include "platform/process_launcher.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>

namespace hubora {
namespace {

using namespace std::chrono_literals;

// A top-level window on a thread of its own, recording what reaches it.
class TestWindow {
public:
    explicit TestWindow(bool withMenu, bool activate) {
        std::promise<HWND> made;
        auto ready = made.get_future();
        thread_ = std::thread([&] { run(withMenu, activate, made); });
        handle = ready.get();
    }
    ~TestWindow() {
        if (handle)
            ::PostMessageW(handle, WM_CLOSE, 0, 0);
        thread_.join();
    }
    std::wstring typed() {
        std::lock_guard lock(mutex_);
        return typed_;
    }

    HWND handle = nullptr;
    std::atomic<bool> menuEntered{false};

private:
    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<TestWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self) {
            if ((message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) ||
                message == WM_ENTERMENULOOP)
                self->menuEntered = true;
            if (message == WM_CHAR) {
                std::lock_guard lock(self->mutex_);
                self->typed_ += static_cast<wchar_t>(wParam);
            }
        }
        if (message == WM_DESTROY)
            ::PostQuitMessage(0);
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    void run(bool withMenu, bool activate, std::promise<HWND>& made) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"HuboraFocusTestWindow";
        ::RegisterClassW(&wc);
        HMENU bar = nullptr;
        if (withMenu) {
            bar = ::CreateMenu();
            HMENU file = ::CreatePopupMenu();
            ::AppendMenuW(file, MF_STRING, 1, L"&Open");
            ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
        }
        HWND window = ::CreateWindowExW(0, wc.lpszClassName, L"focus test", WS_OVERLAPPEDWINDOW, 40,
                                        40, 300, 200, nullptr, bar, wc.hInstance, nullptr);
        if (window) {
            ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
            ::ShowWindow(window, activate ? SW_SHOW : SW_SHOWNOACTIVATE);
            if (activate)
                ::SetForegroundWindow(window);
        }
        made.set_value(window);
        MSG msg;
        while (window && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    std::thread thread_;
    std::mutex mutex_;
    std::wstring typed_;
};

void typeKey(WORD key) {
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = key;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, keys, sizeof(INPUT));
}

template <typename Done> bool waitFor(Done done) {
    for (int i = 0; i < 40 && !done(); ++i)
        std::this_thread::sleep_for(50ms);
    return done();
}

TEST(WindowFocusDesktopTest, BroughtForwardWindowTakesTypingWithItsMenuBarLeftAlone) {
    TestWindow browser(false, true);
    ASSERT_NE(browser.handle, nullptr) << "no desktop: run under Xvfb";
    ASSERT_TRUE(waitFor([&] { return ::GetForegroundWindow() == browser.handle; }));
    TestWindow program(true, false);
    ASSERT_NE(program.handle, nullptr);

    auto launcher = createSystemLauncher();
    launcher->bringWindowToFront(reinterpret_cast<WindowHandle>(program.handle));
    EXPECT_TRUE(waitFor([&] { return ::GetForegroundWindow() == program.handle; }));
    // Whatever input the bring-forward injected has arrived by now.
    std::this_thread::sleep_for(300ms);
    typeKey('H');
    typeKey('I');
    EXPECT_TRUE(waitFor([&] { return program.typed() == L"hi"; }))
        << "typed: " << program.typed().size();
    EXPECT_FALSE(program.menuEntered);
    EXPECT_TRUE(browser.typed().empty());
}

} // namespace
} // namespace hubora
