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
    std::string label;
    bool checked = false; // check items only
};

struct TrayImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows top to bottom, 4 bytes a pixel
};

struct TrayLoopEvent {
    enum class Kind {
        User,        // a byte posted from any thread
        MenuClick,   // an item was chosen
        MenuOpening, // the menu is about to show: the moment to bring its marks up to date
        IconFailed,  // the notification area never took the icon, however long it was offered
        SecondStart, // the agent was started again in this session
        Close,       // another program (the installer) asks the agent to end
        // The user signs out or the system shuts down (on POSIX: SIGTERM or SIGHUP). The system
        // may end the process as soon as the handler returns, so the handler does the last work
        // itself before it answers.
        SessionEnd,
    };
    Kind kind = Kind::User;
    std::uint8_t userEvent = 0; // Kind::User
    std::size_t item = 0;       // Kind::MenuClick: the index into the menu
};

enum class TrayError { None, Icon, Tray };

class TrayHost {
public:
    // Called on the loop's thread; returns an exit code to end the loop, or nothing to go on.
    using Handler = std::function<std::optional<int>(const TrayLoopEvent&)>;

    virtual ~TrayHost() = default;
    // Thread-safe; false when the loop cannot take the event.
    virtual bool post(std::uint8_t userEvent) = 0;
    // Creates the icon, shown or not, with its tooltip and the menu that a click on it opens.
    // At logon the notification area may not exist yet: a refused icon is offered again while
    // the loop runs (see TrayRetry), and only when that fails too does the loop hear IconFailed.
    virtual TrayError createIcon(const TrayImage& image, const std::string& tooltip,
                                 const std::vector<MenuItem>& menu, bool hidden) = 0;
    virtual void setIconHidden(bool hidden) = 0;
    virtual void setChecked(std::size_t item, bool checked) = 0;
    // A balloon message beside the icon, shown once the icon is there.
    virtual void notify(const std::string& title, const std::string& text) = 0;
    // Runs on the creating thread until the handler asks to end; the icon is gone on return.
    virtual int run(const Handler& handler) = 0;
};

// How a refused icon is offered again: every `interval`, `attempts` times, and whenever the
// notification area announces that it has been (re)created.
struct TrayRetry {
    int attempts = 120;
    std::chrono::milliseconds interval{1000};
};

// Created on the main thread; nullptr when the window system refuses.
std::unique_ptr<TrayHost> createSystemTrayHost(TrayRetry retry = {});

} // namespace hubora
