#pragma once
// The window in front on an X11 desktop, as the window manager announces it: the root window's
// _NET_ACTIVE_WINDOW, and that window's _NET_WM_PID. libxcb is opened at run time, as libcurl
// is: a desktop session has it anyway, while the agent on a machine without X needs neither its
// pages nor its presence to start.

#include <cstdint>
#include <memory>
#include <optional>

namespace hubora {

class X11Foreground {
public:
    virtual ~X11Foreground() = default;
    // The process of the active window; nothing when no window is active, the window names no
    // process, or the display has gone (it is connected to again at the next call).
    virtual std::optional<std::uint32_t> activeProcessId() = 0;
};

// Nothing where this session is not X11: no DISPLAY, a Wayland session (whose X server shows
// only its own clients, so its active window would mislead), no libxcb, or no display to reach.
std::unique_ptr<X11Foreground> connectX11Foreground();

} // namespace hubora
