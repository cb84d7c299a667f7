#pragma once
// The tray icon's behaviour: its menu and what each item, a click on the icon and a click on a
// balloon do, and what the user events from other threads do. Runs on the main thread through
// a TrayHost.

#include "platform/tray_host.h"
#include "shell/shell_context.h"
#include "shell/tray_menu.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hubora {

// How often an agent without a port looks for one that has come free.
inline constexpr std::chrono::seconds kPortRetryInterval{30};

// What the tray asks of the rest of the agent.
struct TrayJobs {
    // Binds the first free port and serves there: the port, or nothing when none is free.
    std::function<std::optional<std::uint16_t>()> listenAgain;
    // Each starts a thread of its own and tells its result through the TrayEventSender.
    std::function<void()> checkForUpdates;
    std::function<void()> installUpdate;
    std::chrono::seconds retryEvery = kPortRetryInterval;
};

class TrayController {
public:
    // `port` is the one start-up bound, or nothing.
    TrayController(TrayHost& host, ShellContext& shell, std::optional<std::uint16_t> port,
                   TrayJobs jobs);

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
    // Empty while the agent serves no page.
    std::string pageAddress() const;
    // Why the loop ended other than by the user's wish ("tray"), or empty.
    const std::string& failure() const { return failure_; }

private:
    std::optional<int> act(TrayAction action);
    std::optional<int> onUserEvent(std::uint8_t event);
    void onSecondStart();
    void retry(bool askedByUser);
    void openPage(std::string_view fragment);
    void notify(const std::string& text, TrayAction onClick,
                const std::string& title = std::string(kProgramName));
    TrayState state() const { return {port_, autostart_}; }
    void refreshMenu();

    TrayHost& host_;
    ShellContext& shell_;
    std::optional<std::uint16_t> port_;
    TrayJobs jobs_;
    std::function<void()> lastWork_;
    bool autostart_ = false;
    TrayAction balloonAction_ = TrayAction::None;
    std::string failure_;
    std::string startNotice_;
};

// Builds the tray and runs the loop until the agent is to end; the exit code, or the start-up
// failure's message ("tray icon", "tray") when the icon could not be made.
struct TrayOutcome {
    int exitCode = 0;
    std::string failure;
};
TrayOutcome runTray(TrayHost& host, TrayController& controller);

} // namespace hubora
