#include "platform/single_instance.h"

#include "platform/win32/agent_window.h"

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

namespace hubora {
namespace {

constexpr int kFindAttempts = 50;
constexpr std::chrono::milliseconds kFindPause{100};

// "Local\" scopes the name to this session; the user's name keeps two users of one session
// (a program started with runas) apart.
std::wstring sessionMutexName() {
    wchar_t user[257] = L"";
    DWORD length = static_cast<DWORD>(std::size(user));
    if (!::GetUserNameW(user, &length))
        user[0] = L'\0';
    return std::wstring(L"Local\\HuboraAgent.") + user;
}

HWND findAgentWindow() {
    if (HWND window = ::FindWindowW(kAgentWindowClass, nullptr))
        return window;
    // Without a desktop the agent's window is message-only, which only this search sees.
    return ::FindWindowExW(HWND_MESSAGE, nullptr, kAgentWindowClass, nullptr);
}

} // namespace

bool claimAgentSession() {
    // The handle stays open on purpose: the claim ends when the process does.
    const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, sessionMutexName().c_str());
    return mutex && ::GetLastError() != ERROR_ALREADY_EXISTS;
}

void handOverToRunningAgent() {
    const UINT message = ::RegisterWindowMessageW(kSecondStartMessage);
    // The running agent may be starting too (its window comes last in its start-up).
    for (int attempt = 0; attempt < kFindAttempts; ++attempt) {
        if (HWND window = findAgentWindow()) {
            // The user just started us, so we may bring a window forward; the agent opening
            // the page may then do the same for the browser.
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            ::AllowSetForegroundWindow(process);
            ::PostMessageW(window, message, 0, 0);
            return;
        }
        std::this_thread::sleep_for(kFindPause);
    }
}

} // namespace hubora
