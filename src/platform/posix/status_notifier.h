#pragma once
// The notification-area icon of Linux desktops: a StatusNotifierItem on the session bus, its
// menu exported as a dbusmenu, registered with the desktop's StatusNotifierWatcher (Plasma, Xfce,
// LXQt, Cinnamon, Budgie, and GNOME with an AppIndicator extension show such items). Balloons
// are desktop notifications. Everything runs on the tray loop's thread.

#include "platform/posix/bus_library.h"
#include "platform/tray_host.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hubora {

class StatusNotifier {
public:
    using Emit = std::function<void(const TrayLoopEvent&)>;

    // Nothing when the session bus cannot be reached. Without a watcher on the bus the item
    // still exists, and registers as soon as a watcher appears.
    static std::unique_ptr<StatusNotifier> connect(const BusLibrary& lib, Emit emit,
                                                   std::vector<TrayPicture> pictures);
    ~StatusNotifier();
    StatusNotifier(const StatusNotifier&) = delete;
    StatusNotifier& operator=(const StatusNotifier&) = delete;

    void show(const std::string& tooltip, const std::vector<MenuItem>& menu, bool hidden);
    void setHidden(bool hidden);
    void setMenu(const std::vector<MenuItem>& menu);
    void setChecked(std::size_t id, bool checked);
    void setTooltip(const std::string& tooltip);
    void notify(const std::string& title, const std::string& text);

    // What the loop polls for, and how long it may sleep (-1: until something arrives).
    int fd() const;
    short events() const;
    int timeoutMs() const;
    // Reads, answers and sends whatever is due.
    void process();

    // The bus connection and what the item shows; opaque outside the notifier's own file.
    struct State;

private:
    explicit StatusNotifier(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// dbusmenu writes the access key with "_" where Windows menus write "&".
std::string dbusMenuLabel(const std::string& label);

} // namespace hubora
