#include "shell/tray_controller.h"

#include "core/page_address.h"
#include "platform/agent_log.h"

namespace hubora {

TrayController::TrayController(TrayHost& host, ShellContext& shell,
                               std::optional<std::uint16_t> port, TrayJobs jobs)
    : host_(host), shell_(shell), port_(port), jobs_(std::move(jobs)) {}

std::string TrayController::pageAddress() const {
    return port_ ? hubora::pageAddress(*port_) : std::string();
}

TrayError TrayController::start() {
    autostart_ = shell_.desktopSettings.autostart();
    const TrayError error = host_.createIcon(trayTooltip(state()), trayMenu(state()),
                                             shell_.desktopSettings.trayHidden());
    if (error != TrayError::None)
        return error;
    // Without a listener the page cannot load, and the user would otherwise never learn why.
    if (!port_) {
        notify(noPortMessage(shell_.ports), TrayAction::Retry);
        host_.startTicks(jobs_.retryEvery);
    }
    if (!startNotice_.empty())
        notify(startNotice_, TrayAction::None);
    return error;
}

std::optional<int> TrayController::handle(const TrayLoopEvent& event) {
    switch (event.kind) {
    case TrayLoopEvent::Kind::MenuClick:
        return act(static_cast<TrayAction>(event.item));
    case TrayLoopEvent::Kind::Activate:
        return act(defaultAction(state()));
    case TrayLoopEvent::Kind::BalloonClick:
        return act(std::exchange(balloonAction_, TrayAction::None));
    case TrayLoopEvent::Kind::Tick:
        retry(false);
        return std::nullopt;
    case TrayLoopEvent::Kind::MenuOpening:
        // The page and other programs change the setting behind the menu's back.
        autostart_ = shell_.desktopSettings.autostart();
        host_.setChecked(static_cast<std::size_t>(TrayAction::Autostart), autostart_);
        return std::nullopt;
    case TrayLoopEvent::Kind::IconFailed:
        logError("tray", "the notification area never took the icon; ending");
        failure_ = "tray";
        return 1;
    case TrayLoopEvent::Kind::SecondStart:
        onSecondStart();
        return std::nullopt;
    case TrayLoopEvent::Kind::Close:
        // Ends as the menu's exit does, so the usage counted so far is saved.
        logInfo("tray", "ending: another program asked the agent to close");
        return 0;
    case TrayLoopEvent::Kind::SessionEnd:
        logInfo("tray", "ending: the session ends");
        if (lastWork_)
            lastWork_();
        return 0;
    case TrayLoopEvent::Kind::User:
        break;
    }
    return onUserEvent(event.userEvent);
}

// Whoever starts the agent again wants to see it: the icon comes back, and the page opens when
// there is one of ours to open.
void TrayController::onSecondStart() {
    if (shell_.desktopSettings.trayHidden()) {
        shell_.desktopSettings.setTrayHidden(false);
        host_.setIconHidden(false);
    }
    if (port_)
        openPage("");
    else
        notify(noPortMessage(shell_.ports), TrayAction::Retry);
}

std::optional<int> TrayController::onUserEvent(std::uint8_t event) {
    switch (event) {
    case kEndAgent:
        logInfo("tray", "ending: asked through /v1/quit or by an update");
        return 0;
    case kHideIcon:
    case kShowIcon:
        host_.setIconHidden(event == kHideIcon);
        break;
    case kNotice:
        for (TrayNotice& notice : shell_.tray.takeNotices())
            notify(notice.text, notice.onClick, notice.title);
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::optional<int> TrayController::act(TrayAction action) {
    switch (action) {
    case TrayAction::Open:
        openPage("");
        break;
    case TrayAction::Settings:
        openPage("#settings");
        break;
    case TrayAction::OpenAgentTab:
        openPage("#agent");
        break;
    case TrayAction::Retry:
        retry(true);
        break;
    case TrayAction::CheckUpdates:
        if (jobs_.checkForUpdates)
            jobs_.checkForUpdates();
        break;
    case TrayAction::InstallUpdate:
        if (jobs_.installUpdate)
            jobs_.installUpdate();
        break;
    case TrayAction::Autostart:
        // A click toggles the mark; the setting follows the mark.
        autostart_ = !autostart_;
        host_.setChecked(static_cast<std::size_t>(TrayAction::Autostart), autostart_);
        shell_.desktopSettings.setAutostart(autostart_);
        break;
    case TrayAction::Hide:
        shell_.desktopSettings.setTrayHidden(true);
        // The way back is told before the icon goes; the host lets the balloon finish.
        notify(hiddenIconMessage(), TrayAction::None);
        host_.setIconHidden(true);
        break;
    case TrayAction::About:
        notify(aboutMessage(), TrayAction::None);
        openPage("#agent");
        break;
    case TrayAction::Exit:
        logInfo("tray", "ending: chosen from the tray menu");
        return 0;
    case TrayAction::None:
        break;
    }
    return std::nullopt;
}

// Only an address this agent serves is ever opened: without a port another program may be
// answering there.
void TrayController::openPage(std::string_view fragment) {
    if (port_)
        shell_.launcher.openWithDefaultHandler(pageAddress() + std::string(fragment));
}

void TrayController::retry(bool askedByUser) {
    if (port_ || !jobs_.listenAgain)
        return;
    port_ = jobs_.listenAgain();
    if (!port_) {
        // A silent failure would look like a click that did nothing.
        if (askedByUser)
            notify(noPortMessage(shell_.ports), TrayAction::Retry);
        return;
    }
    host_.stopTicks();
    refreshMenu();
    notify(portFoundMessage(*port_), TrayAction::Open);
}

void TrayController::refreshMenu() {
    host_.setMenu(trayMenu(state()));
    host_.setTooltip(trayTooltip(state()));
}

void TrayController::notify(const std::string& text, TrayAction onClick, const std::string& title) {
    balloonAction_ = onClick;
    host_.notify(title, text);
}

TrayOutcome runTray(TrayHost& host, TrayController& controller) {
    switch (controller.start()) {
    case TrayError::Icon:
        return {1, "tray icon"};
    case TrayError::Tray:
        return {1, "tray"};
    case TrayError::None:
        break;
    }
    logInfo("tray", "ready");
    const int code = host.run([&](const TrayLoopEvent& e) { return controller.handle(e); });
    return {code, controller.failure()};
}

} // namespace hubora
