#pragma once
// The main thread's event loop and the notification-area icon it owns. Any thread may post a
// one-byte user event; the loop hands user events and menu clicks to its handler on the main
// thread, and the handler ends the loop with an exit code. Where there is no notification area
// the loop runs the same way without an icon.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hubora {

struct MenuItem {
    enum class Kind { Plain, Check, Separator };
    Kind kind = Kind::Plain;
    // With "&" before the access key, as Windows menus write it.
    std::string label;
    // Stable across rebuilt menus: a click names the item it was made for.
    std::size_t id = 0;
    bool checked = false; // check items only
    bool enabled = true;
    // Shown in bold; what activating the icon does.
    bool isDefault = false;
};

struct TrayLoopEvent {
    enum class Kind {
        User,         // a byte posted from any thread
        MenuClick,    // an item was chosen
        Activate,     // the icon was clicked, double-clicked or chosen with the keyboard
        BalloonClick, // the user clicked the last balloon shown
        Tick,         // the interval asked for with startTicks has passed
        MenuOpening,  // the menu is about to show: the moment to bring its marks up to date
        IconFailed,   // the notification area never took the icon, however long it was offered
        SecondStart,  // the agent was started again in this session
        Close,        // another program (the installer) asks the agent to end
        // The user signs out or the system shuts down (on POSIX: SIGTERM or SIGHUP). The system
        // may end the process as soon as the handler returns, so the handler does the last work
        // itself before it answers.
        SessionEnd,
    };
    Kind kind = Kind::User;
    std::uint8_t userEvent = 0; // Kind::User
    std::size_t item = 0;       // Kind::MenuClick: the chosen item's id
};

enum class TrayError { None, Icon, Tray };

class TrayHost {
public:
    // Called on the loop's thread; returns an exit code to end the loop, or nothing to go on.
    using Handler = std::function<std::optional<int>(const TrayLoopEvent&)>;

    virtual ~TrayHost() = default;
    // Thread-safe; false when the loop cannot take the event.
    virtual bool post(std::uint8_t userEvent) = 0;
    // Creates the program's icon, shown or not, with its tooltip and the menu that a right
    // click opens. At logon the notification area may not exist yet: a refused icon is offered
    // again while the loop runs (see TrayRetry), and only when that fails too does the loop hear
    // IconFailed.
    virtual TrayError createIcon(const std::string& tooltip, const std::vector<MenuItem>& menu,
                                 bool hidden) = 0;
    // A balloon showing when the icon is hidden is seen to its end first.
    virtual void setIconHidden(bool hidden) = 0;
    virtual void setMenu(const std::vector<MenuItem>& menu) = 0;
    virtual void setChecked(std::size_t id, bool checked) = 0;
    virtual void setTooltip(const std::string& tooltip) = 0;
    // A balloon message beside the icon, shown once the icon is there.
    virtual void notify(const std::string& title, const std::string& text) = 0;
    // Tick events every `interval` until stopTicks.
    virtual void startTicks(std::chrono::seconds interval) = 0;
    virtual void stopTicks() = 0;
    // Runs on the creating thread until the handler asks to end; the icon is gone on return.
    virtual int run(const Handler& handler) = 0;
};

// How a refused icon is offered again: every `interval`, `attempts` times, and whenever the
// notification area announces that it has been (re)created.
struct TrayRetry {
    int attempts = 120;
    std::chrono::milliseconds interval{1000};
};

// The icon as pictures, for notification areas that are handed pixels rather than a file's icon
// (Linux desktops). Windows draws the executable's own icon resource.
struct TrayPicture {
    int size = 0;
    std::vector<std::uint8_t> rgba; // rows top to bottom, 4 bytes a pixel
};

// Created on the main thread; nullptr when the window system refuses.
std::unique_ptr<TrayHost> createSystemTrayHost(TrayRetry retry = {},
                                               std::vector<TrayPicture> pictures = {});

} // namespace hubora
