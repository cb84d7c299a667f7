#include "shell/tray_controller.h"

#include "core/page_address.h"
#include "shell/desktop_settings.h"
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

} // namespace

TrayController::TrayController(TrayHost &host, Agent &agent, std::uint16_t port,
                               UpdateCheck checkForUpdates)
    : host_(host), agent_(agent), pageAddress_(hubora::pageAddress(port)),
      checkForUpdates_(std::move(checkForUpdates)) {}

std::vector<MenuItem> TrayController::menu() const {
    std::vector<MenuItem> items;
    for (const Entry &e : kMenu)
        items.push_back(
            {e.kind, std::string(e.label), e.action == Action::Autostart && autostartChecked_});
    return items;
}

TrayError TrayController::start() {
    autostartChecked_ = isAutostartEnabled(agent_.registry);
    return host_.createIcon(trayIconImage(), std::string(kTrayTooltip), menu(),
                            isTrayHidden(agent_.dataDir));
}

std::optional<int> TrayController::handle(const TrayLoopEvent &event) {
    if (event.kind == TrayLoopEvent::Kind::MenuClick)
        return onMenu(event.item);
    switch (event.userEvent) {
    case kEndAgent:
        return 0;
    case kHideIcon:
    case kShowIcon:
        host_.setIconHidden(event.userEvent == kHideIcon);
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
        agent_.launcher.openWithDefaultHandler(pageAddress_);
        break;
    case Action::Settings:
        agent_.launcher.openWithDefaultHandler(pageAddress_ + "#settings");
        break;
    case Action::CheckUpdates:
        if (checkForUpdates_)
            checkForUpdates_(pageAddress_);
        break;
    case Action::Autostart:
        // A click toggles the mark; the setting follows the mark.
        autostartChecked_ = !autostartChecked_;
        host_.setChecked(item, autostartChecked_);
        setAutostart(agent_.registry, autostartChecked_);
        break;
    case Action::Hide:
        setTrayHidden(agent_.dataDir, true);
        host_.setIconHidden(true);
        break;
    case Action::Exit:
        return 0;
    case Action::None:
        break;
    }
    return std::nullopt;
}

TrayOutcome runTray(TrayHost &host, TrayController &controller) {
    switch (controller.start()) {
    case TrayError::Icon:
        return {1, "tray icon"};
    case TrayError::Tray:
        return {1, "tray"};
    case TrayError::None:
        break;
    }
    return {host.run([&](const TrayLoopEvent &e) { return controller.handle(e); }), {}};
}

} // namespace hubora
