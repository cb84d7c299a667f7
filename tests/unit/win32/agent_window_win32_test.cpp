// The agent's hidden window (without a desktop, as ctest runs it): what other programs send it,
// and an icon the notification area never takes.
#include "platform/single_instance.h"
#include "platform/tray_host.h"
#include "platform/win32/agent_window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <thread>
#include <vector>

namespace hubora {
namespace {

using Kind = TrayLoopEvent::Kind;
using namespace std::chrono_literals;

HWND agentWindow() {
    if (HWND window = ::FindWindowW(kAgentWindowClass, nullptr))
        return window;
    return ::FindWindowExW(HWND_MESSAGE, nullptr, kAgentWindowClass, nullptr);
}

// Runs the host's loop, recording every event until one of kind `last` arrives.
std::vector<Kind> runUntil(TrayHost& host, Kind last) {
    std::vector<Kind> seen;
    host.run([&](const TrayLoopEvent& e) -> std::optional<int> {
        seen.push_back(e.kind);
        return e.kind == last ? std::optional(0) : std::nullopt;
    });
    return seen;
}

// One test, so that no other test process has an agent window at the same time: the second
// start would hand over to whichever it found first.
TEST(AgentWindowTest, OtherProgramsReachTheAgentThroughItsWindow) {
    {
        auto host = createSystemTrayHost();
        ASSERT_NE(host, nullptr);
        EXPECT_TRUE(claimAgentSession());
        EXPECT_FALSE(claimAgentSession()); // the claim lasts for the life of the process
        std::thread second([] { handOverToRunningAgent(); });
        EXPECT_EQ(runUntil(*host, Kind::SecondStart), std::vector<Kind>{Kind::SecondStart});
        second.join();
    }
    {
        // The installer's request to end, as a WM_CLOSE to the agent's window.
        auto host = createSystemTrayHost();
        ASSERT_NE(host, nullptr);
        ASSERT_NE(agentWindow(), nullptr);
        ::PostMessageW(agentWindow(), WM_CLOSE, 0, 0);
        EXPECT_EQ(runUntil(*host, Kind::Close), std::vector<Kind>{Kind::Close});
    }

    {
        // Signing out: the agent agrees at once, and hears of the end while Windows still waits
        // for its answer, so its last work is done before the process can be ended.
        auto host = createSystemTrayHost();
        ASSERT_NE(host, nullptr);
        const HWND window = agentWindow();
        ASSERT_NE(window, nullptr);
        LRESULT agreed = FALSE;
        std::thread session([&] {
            agreed = ::SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
            ::SendMessageW(window, WM_ENDSESSION, FALSE, 0); // another program cancelled it
            ::SendMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
        });
        EXPECT_EQ(runUntil(*host, Kind::SessionEnd), std::vector<Kind>{Kind::SessionEnd});
        session.join();
        EXPECT_EQ(agreed, TRUE);
    }

    // Without a desktop no icon is ever taken: it is offered again on schedule, and only then
    // does the loop hear that it failed.
    const HWND probe = ::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                                         nullptr, nullptr, nullptr);
    if (probe) {
        ::DestroyWindow(probe);
        GTEST_SKIP() << "a desktop exists here, so the icon would be taken";
    }
    const TrayRetry retry{.attempts = 4, .interval = 50ms};
    auto host = createSystemTrayHost(retry);
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(host->createIcon("tip", {{.label = "a", .id = 1}}, false), TrayError::None);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(runUntil(*host, Kind::IconFailed), std::vector<Kind>{Kind::IconFailed});
    EXPECT_GE(std::chrono::steady_clock::now() - start, retry.interval * retry.attempts);
}

} // namespace
} // namespace hubora
