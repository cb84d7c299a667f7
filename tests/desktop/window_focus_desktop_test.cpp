// Bringing a started program's window forward, on a real desktop (Wine under Xvfb): the program
// must take the user's typing at once, with its menu bar left alone.
#include "platform/process_launcher.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

namespace hubora {
namespace {

using namespace std::chrono_literals;

// A program with a menu bar and a text box, in a process of its own as a launched one is.
class Notepad {
public:
    explicit Notepad(ProcessLauncher& launcher) {
        wchar_t system[MAX_PATH];
        const UINT length = ::GetSystemDirectoryW(system, MAX_PATH);
        std::string path(system, system + length);
        const auto started = launcher.startProgram(path + "\\notepad.exe", {});
        if (started)
            process_ = ::OpenProcess(PROCESS_TERMINATE, FALSE, *started);
        // A first program on a fresh desktop can take seconds to show its window.
        for (int i = 0; i < 200 && process_ && !window; ++i) {
            std::this_thread::sleep_for(50ms);
            if (auto found = launcher.findProcessWindow(*started))
                window = reinterpret_cast<HWND>(*found);
        }
    }
    ~Notepad() {
        if (process_) {
            ::TerminateProcess(process_, 0);
            ::CloseHandle(process_);
        }
    }
    std::wstring text() const {
        const HWND edit = ::FindWindowExW(window, nullptr, L"Edit", nullptr);
        wchar_t buffer[64] = L"";
        ::SendMessageW(edit, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }

    HWND window = nullptr;

private:
    HANDLE process_ = nullptr;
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

// A started program often has the foreground already when its window is found (under Wine it
// always does); bringing it forward must not then type into it.
TEST(WindowFocusDesktopTest, ProgramBroughtForwardTakesTypingWithItsMenuBarLeftAlone) {
    auto launcher = createSystemLauncher();
    Notepad program(*launcher);
    ASSERT_NE(program.window, nullptr) << "no desktop: run under Xvfb";
    ASSERT_TRUE(waitFor([&] { return ::GetForegroundWindow() == program.window; }));

    launcher->bringWindowToFront(reinterpret_cast<WindowHandle>(program.window));
    EXPECT_TRUE(waitFor([&] { return ::GetForegroundWindow() == program.window; }));
    // Whatever input bringing it forward injected has arrived by now.
    std::this_thread::sleep_for(300ms);
    // With its menu bar active, "h" would open the Help menu instead of being typed.
    typeKey('H');
    typeKey('I');
    EXPECT_TRUE(waitFor([&] { return program.text() == L"hi"; }))
        << "typed text has " << program.text().size() << " characters";
}

} // namespace
} // namespace hubora
