#pragma once
// A tray host without a window system: it records what the controller did to the icon.

#include "platform/tray_host.h"

#include <map>
#include <optional>

namespace hubora::test {

class FakeTrayHost final : public TrayHost {
public:
    bool post(std::uint8_t userEvent) override {
        posted.push_back(userEvent);
        return true;
    }
    TrayError createIcon(const std::string& tooltip_, const std::vector<MenuItem>& menu_,
                         bool hidden_) override {
        created = true;
        tooltip = tooltip_;
        menu = menu_;
        hidden = hidden_;
        return failure;
    }
    void setIconHidden(bool hidden_) override { hidden = hidden_; }
    void setMenu(const std::vector<MenuItem>& menu_) override { menu = menu_; }
    void setChecked(std::size_t id, bool checked_) override { checked[id] = checked_; }
    void setTooltip(const std::string& tooltip_) override { tooltip = tooltip_; }
    void startTicks(std::chrono::seconds interval) override { ticks = interval; }
    void stopTicks() override { ticks.reset(); }
    void notify(const std::string& title, const std::string& text) override {
        balloons.push_back({title, text});
    }
    // Plays the queued loop events, then the posted bytes, through the handler as the loop would.
    int run(const Handler& handler) override {
        for (const TrayLoopEvent& event : loopEvents)
            if (auto code = handler(event))
                return *code;
        for (const std::uint8_t event : posted)
            if (auto code = handler({.kind = TrayLoopEvent::Kind::User, .userEvent = event}))
                return *code;
        return -1;
    }

    TrayError failure = TrayError::None;
    bool created = false;
    std::string tooltip;
    std::vector<MenuItem> menu;
    bool hidden = false;
    std::map<std::size_t, bool> checked;
    std::vector<std::uint8_t> posted;
    std::vector<TrayLoopEvent> loopEvents;
    std::optional<std::chrono::seconds> ticks;
    std::vector<std::pair<std::string, std::string>> balloons;
};

} // namespace hubora::test
