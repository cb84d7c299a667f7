#include "platform/event_loop.h"

#include <windows.h>

namespace hubora {
namespace {

constexpr UINT kUserEventMessage = WM_APP + 1;
constexpr wchar_t kClassName[] = L"HuboraAgentEventLoop";

// A message-only window: it exists without a desktop, receives posted messages from any thread
// and is never shown.
class WindowEventLoop final : public EventLoop {
public:
    explicit WindowEventLoop(HWND window) : window_(window) {}
    ~WindowEventLoop() override { ::DestroyWindow(window_); }

    bool post(std::uint8_t userEvent) override {
        return ::PostMessageW(window_, kUserEventMessage, userEvent, 0) != 0;
    }

    int run(const Handler& handler) override {
        MSG msg;
        while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (msg.hwnd == window_ && msg.message == kUserEventMessage) {
                if (auto code = handler(static_cast<std::uint8_t>(msg.wParam)))
                    return *code;
                continue;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        return 0;
    }

private:
    HWND window_;
};

} // namespace

std::unique_ptr<EventLoop> createEventLoop() {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = instance;
    wc.lpszClassName = kClassName;
    ::RegisterClassExW(&wc);
    const HWND window = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                          nullptr, instance, nullptr);
    if (!window)
        return nullptr;
    return std::make_unique<WindowEventLoop>(window);
}

} // namespace hubora
