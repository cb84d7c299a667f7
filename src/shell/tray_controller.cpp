#include "shell/tray_controller.h"

#include "core/page_address.h"
#include "platform/agent_log.h"
#include "shell/tray_icon.h"

#include <array>

namespace hubora {
namespace {

enum class Action { None, Open, Settings, CheckUpdates, Autostart, Hide, Exit };

struct Entry {
    MenuItem::Kind kind;
    std::string_view label;
    Action action;
};

constexpr std::array<Entry, 8> kMenu = {{
    {MenuItem::Kind::Plain, "열기", Action::Open},
    {MenuItem::Kind::Plain, "설정", Action::Settings},
    {MenuItem::Kind::Plain, "업데이트 확인", Action::CheckUpdates},
    {MenuItem::Kind::Separator, "", Action::None},
    {MenuItem::Kind::Check, "자동 실행", Action::Autostart},
    {MenuItem::Kind::Plain, "아이콘 숨기기", Action::Hide},
    {MenuItem::Kind::Separator, "", Action::None},
    {MenuItem::Kind::Plain, "종료", Action::Exit},
}};

constexpr std::size_t kAutostartItem = 4;
static_assert(kMenu[kAutostartItem].action == Action::Autostart);

} // namespace

std::string noPortMessage(const std::vector<std::uint16_t>& ports) {
    std::string list;
    for (const std::uint16_t port : ports)
        list.append(list.empty() ? "" : ", ").append(std::to_string(port));
    return "사용할 수 있는 포트가 없습니다 (" + list +
           "). 포트를 쓰는 다른 프로그램을 종료한 뒤 Hubora를 다시 시작하세요.";
}

TrayController::TrayController(TrayHost& host, ShellContext& shell, std::uint16_t port,
                               bool listening, UpdateCheck checkForUpdates)
    : host_(host), shell_(shell), pageAddress_(hubora::pageAddress(port)), listening_(listening),
      checkForUpdates_(std::move(checkForUpdates)) {}

std::vector<MenuItem> TrayController::menu() const {
    std::vector<MenuItem> items;
    for (const Entry& e : kMenu)
        items.push_back(
            {e.kind, std::string(e.label), e.action == Action::Autostart && autostartChecked_});
    return items;
}

TrayError TrayController::start() {
    autostartChecked_ = shell_.desktopSettings.autostart();
    const TrayError error = host_.createIcon(trayIconImage(), std::string(kTrayTooltip), menu(),
                                             shell_.desktopSettings.trayHidden());
    // Without a listener the page cannot load, and the user would otherwise never learn why.
    if (error == TrayError::None && !listening_)
        host_.notify(std::string(kNoPortTitle), noPortMessage(shell_.ports));
    if (error == TrayError::None && !startNotice_.empty())
        host_.notify(std::string(kNoPortTitle), startNotice_);
    return error;
}

std::optional<int> TrayController::handle(const TrayLoopEvent& event) {
    switch (event.kind) {
    case TrayLoopEvent::Kind::MenuClick:
        return onMenu(event.item);
    case TrayLoopEvent::Kind::MenuOpening:
        refreshAutostartMark();
        return std::nullopt;
    case TrayLoopEvent::Kind::IconFailed:
        logError("tray", "the notification area never took the icon; ending");
        failure_ = "tray";
        return 1;
    case TrayLoopEvent::Kind::SecondStart:
        // Whoever started the agent again wants to see it: the page of the one that runs.
        shell_.launcher.openWithDefaultHandler(pageAddress_);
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

// The page and other programs change the setting behind the menu's back.
void TrayController::refreshAutostartMark() {
    autostartChecked_ = shell_.desktopSettings.autostart();
    host_.setChecked(kAutostartItem, autostartChecked_);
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
    default:
        break;
    }
    return std::nullopt;
}

std::optional<int> TrayController::onMenu(std::size_t item) {
    if (item >= kMenu.size())
        return std::nullopt;
    switch (kMenu[item].action) {
    case Action::Open:
        shell_.launcher.openWithDefaultHandler(pageAddress_);
        break;
    case Action::Settings:
        shell_.launcher.openWithDefaultHandler(pageAddress_ + "#settings");
        break;
    case Action::CheckUpdates:
        if (checkForUpdates_)
            checkForUpdates_(pageAddress_);
        break;
    case Action::Autostart:
        // A click toggles the mark; the setting follows the mark.
        autostartChecked_ = !autostartChecked_;
        host_.setChecked(item, autostartChecked_);
        shell_.desktopSettings.setAutostart(autostartChecked_);
        break;
    case Action::Hide:
        shell_.desktopSettings.setTrayHidden(true);
        host_.setIconHidden(true);
        break;
    case Action::Exit:
        logInfo("tray", "ending: chosen from the tray menu");
        return 0;
    case Action::None:
        break;
    }
    return std::nullopt;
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
