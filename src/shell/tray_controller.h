#pragma once
// The tray icon's behaviour: its Korean menu and what each item does, and what the user events
// from other threads do (0 hide, 1 show, 2 end). Runs on the main thread through a TrayHost.

#include "platform/tray_host.h"
#include "shell/shell_context.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hubora {

inline constexpr std::string_view kTrayTooltip = "Hubora 에이전트 — 실행 중";
inline constexpr std::string_view kNoPortTitle = "Hubora 에이전트";

class TrayController {
public:
    // `checkForUpdates` runs the menu's update check on a thread of its own, given the page
    // address; without it the item does nothing.
    using UpdateCheck = std::function<void(const std::string& pageAddress)>;

    // `listening` says whether start-up bound one of the ports; `port` is the one the page
    // address names either way.
    TrayController(TrayHost& host, ShellContext& shell, std::uint16_t port, bool listening,
                   UpdateCheck checkForUpdates);

    // The menu as shown, with the autostart item checked as the setting is now.
    std::vector<MenuItem> menu() const;
    // A balloon for start(): something the user should learn as the agent starts.
    void tellAtStart(std::string message) { startNotice_ = std::move(message); }
    // Creates the icon, hidden when the user hid it earlier, and tells the user when the page
    // cannot be served, and what tellAtStart gave.
    TrayError start();
    // The work that must be done before the process ends (saving usage), run by the handler
    // itself when the session ends, as the process may be gone once the handler returns.
    void onSessionEnd(std::function<void()> lastWork) { lastWork_ = std::move(lastWork); }
    // The loop's handler: an exit code when the agent is to end.
    std::optional<int> handle(const TrayLoopEvent& event);
    const std::string& pageAddress() const { return pageAddress_; }
    // Why the loop ended other than by the user's wish ("tray"), or empty.
    const std::string& failure() const { return failure_; }

private:
    std::optional<int> onMenu(std::size_t item);
    std::optional<int> onUserEvent(std::uint8_t event);
    void refreshAutostartMark();

    TrayHost& host_;
    ShellContext& shell_;
    std::string pageAddress_;
    bool listening_;
    UpdateCheck checkForUpdates_;
    std::function<void()> lastWork_;
    bool autostartChecked_ = false;
    std::string failure_;
    std::string startNotice_;
};

// The balloon text shown when none of the ports could be bound.
std::string noPortMessage(const std::vector<std::uint16_t>& ports);

// Builds the tray and runs the loop until the agent is to end; the exit code, or the start-up
// failure's message ("tray icon", "tray") when the icon could not be made.
struct TrayOutcome {
    int exitCode = 0;
    std::string failure;
};
TrayOutcome runTray(TrayHost& host, TrayController& controller);

} // namespace hubora
