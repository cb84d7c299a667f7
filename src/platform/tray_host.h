#pragma once
// The main thread's event loop and the notification-area icon it owns. Any thread may post a
// one-byte user event; the loop hands user events and menu clicks to its handler on the main
// thread, and the handler ends the loop with an exit code. Where there is no notification area
// the loop runs the same way without an icon.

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
    enum class Kind { User, MenuClick };
    Kind kind = Kind::User;
    std::uint8_t userEvent = 0; // Kind::User
    std::size_t item = 0;       // Kind::MenuClick: the index into the menu
};

enum class TrayError { None, Icon, Tray };

class TrayHost {
public:
    // Called on the loop's thread; returns an exit code to end the loop, or nothing to go on.
    using Handler = std::function<std::optional<int>(const TrayLoopEvent &)>;

    virtual ~TrayHost() = default;
    // Thread-safe; false when the loop cannot take the event.
    virtual bool post(std::uint8_t userEvent) = 0;
    // Creates the icon, shown or not, with its tooltip and the menu that a click on it opens.
    virtual TrayError createIcon(const TrayImage &image, const std::string &tooltip,
                                 const std::vector<MenuItem> &menu, bool hidden) = 0;
    virtual void setIconHidden(bool hidden) = 0;
    virtual void setChecked(std::size_t item, bool checked) = 0;
    // Runs on the creating thread until the handler asks to end; the icon is gone on return.
    virtual int run(const Handler &handler) = 0;
};

// Created on the main thread; nullptr when the window system refuses.
std::unique_ptr<TrayHost> createTrayHost();

} // namespace hubora
