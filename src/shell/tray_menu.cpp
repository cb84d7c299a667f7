#include "shell/tray_menu.h"

#include "core/agent_version.h"

#include <array>

namespace hubora {
namespace {

struct Entry {
    MenuItem::Kind kind;
    std::string_view label;
    TrayAction action;
    // Shown only with a port, or only without one; both when neither is set.
    bool withPort = true;
    bool withoutPort = true;
};

using Kind = MenuItem::Kind;

// Without a port, opening the page would open whatever else answers on the address: a page
// that is not the agent's. Those items stay in place, greyed, and trying again takes the lead.
constexpr std::array<Entry, 10> kMenu = {{
    {Kind::Plain, "열기(&O)", TrayAction::Open},
    {Kind::Plain, "설정(&S)", TrayAction::Settings},
    {Kind::Plain, "다시 시도(&R)", TrayAction::Retry, false, true},
    {Kind::Plain, "업데이트 확인(&U)", TrayAction::CheckUpdates},
    {Kind::Separator, "", TrayAction::None},
    {Kind::Check, "자동 실행(&A)", TrayAction::Autostart},
    {Kind::Plain, "아이콘 숨기기(&H)", TrayAction::Hide},
    {Kind::Plain, "정보(&I)", TrayAction::About},
    {Kind::Separator, "", TrayAction::None},
    {Kind::Plain, "종료(&X)", TrayAction::Exit},
}};

bool needsPort(TrayAction action) {
    return action == TrayAction::Open || action == TrayAction::Settings;
}

} // namespace

TrayAction defaultAction(const TrayState& state) {
    return state.port ? TrayAction::Open : TrayAction::Retry;
}

std::vector<MenuItem> trayMenu(const TrayState& state) {
    const bool hasPort = state.port.has_value();
    std::vector<MenuItem> items;
    for (const Entry& e : kMenu) {
        if (!(hasPort ? e.withPort : e.withoutPort))
            continue;
        items.push_back(
            {.kind = e.kind,
             .label = std::string(e.label),
             .id = static_cast<std::size_t>(e.action),
             .checked = e.action == TrayAction::Autostart && state.autostart,
             .enabled = hasPort || !needsPort(e.action),
             .isDefault = e.kind != Kind::Separator && e.action == defaultAction(state)});
    }
    return items;
}

std::string trayTooltip(const TrayState& state) {
    return std::string(kProgramName) + " — " +
           (state.port ? "127.0.0.1:" + std::to_string(*state.port) : "포트 없음");
}

std::string noPortMessage(const std::vector<std::uint16_t>& ports) {
    std::string list;
    for (const std::uint16_t port : ports)
        list.append(list.empty() ? "" : ", ").append(std::to_string(port));
    return "사용할 수 있는 포트가 없습니다 (" + list +
           "). 다른 프로그램이 포트를 놓으면 바로 이어서 실행합니다. 메뉴의 '다시 시도'로 지금 "
           "확인할 수도 있습니다.";
}

std::string portFoundMessage(std::uint16_t port) {
    return "이제 127.0.0.1:" + std::to_string(port) + "에서 실행 중입니다. 클릭하면 엽니다.";
}

std::string hiddenIconMessage() {
    return "아이콘을 숨겼습니다. 다시 표시하려면 Hubora를 다시 실행하거나 시작 페이지의 에이전트 "
           "탭에서 켜세요.";
}

std::string aboutMessage() {
    return std::string(kProgramName) + " 버전 " + std::string(kAgentVersion);
}

} // namespace hubora
