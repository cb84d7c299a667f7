#include "platform/posix/x11_foreground.h"

#include "platform/env.h"
#include "platform/posix/shared_library.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>

namespace hubora {
namespace {

constexpr const char* kSystemXcb = "libxcb.so.1";

struct XcbLibrary {
    xcb_connection_t* (*connect)(const char*, int*) = nullptr;
    int (*hasError)(xcb_connection_t*) = nullptr;
    void (*disconnect)(xcb_connection_t*) = nullptr;
    const xcb_setup_t* (*getSetup)(xcb_connection_t*) = nullptr;
    xcb_screen_iterator_t (*rootsIterator)(const xcb_setup_t*) = nullptr;
    void (*screenNext)(xcb_screen_iterator_t*) = nullptr;
    xcb_intern_atom_cookie_t (*internAtom)(xcb_connection_t*, std::uint8_t, std::uint16_t,
                                           const char*) = nullptr;
    xcb_intern_atom_reply_t* (*internAtomReply)(xcb_connection_t*, xcb_intern_atom_cookie_t,
                                                xcb_generic_error_t**) = nullptr;
    xcb_get_property_cookie_t (*getProperty)(xcb_connection_t*, std::uint8_t, xcb_window_t,
                                             xcb_atom_t, xcb_atom_t, std::uint32_t,
                                             std::uint32_t) = nullptr;
    xcb_get_property_reply_t* (*getPropertyReply)(xcb_connection_t*, xcb_get_property_cookie_t,
                                                  xcb_generic_error_t**) = nullptr;
    void* (*propertyValue)(const xcb_get_property_reply_t*) = nullptr;
    int (*propertyValueLength)(const xcb_get_property_reply_t*) = nullptr;
};

const XcbLibrary* systemXcb() {
    static const std::optional<XcbLibrary> lib = []() -> std::optional<XcbLibrary> {
        XcbLibrary x;
        const LibrarySymbol symbols[] = {
            {"xcb_connect", &x.connect},
            {"xcb_connection_has_error", &x.hasError},
            {"xcb_disconnect", &x.disconnect},
            {"xcb_get_setup", &x.getSetup},
            {"xcb_setup_roots_iterator", &x.rootsIterator},
            {"xcb_screen_next", &x.screenNext},
            {"xcb_intern_atom", &x.internAtom},
            {"xcb_intern_atom_reply", &x.internAtomReply},
            {"xcb_get_property", &x.getProperty},
            {"xcb_get_property_reply", &x.getPropertyReply},
            {"xcb_get_property_value", &x.propertyValue},
            {"xcb_get_property_value_length", &x.propertyValueLength},
        };
        if (!openLibrary(kSystemXcb, symbols).empty())
            return std::nullopt;
        return x;
    }();
    return lib ? &*lib : nullptr;
}

// Replies come from libxcb's malloc and go back with free.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

bool isWaylandSession() {
    return !getEnv("WAYLAND_DISPLAY").value_or("").empty() ||
           getEnv("XDG_SESSION_TYPE") == "wayland";
}

class XcbForeground final : public X11Foreground {
public:
    explicit XcbForeground(const XcbLibrary& xcb) : xcb_(xcb) {}
    ~XcbForeground() override { drop(); }

    bool reach() {
        std::lock_guard lock(mutex_);
        return connected();
    }

    std::optional<std::uint32_t> activeProcessId() override {
        std::lock_guard lock(mutex_);
        if (!connected())
            return std::nullopt;
        const auto window = property32(root_, activeWindow_, XCB_ATOM_WINDOW);
        const auto pid =
            window && *window ? property32(*window, wmPid_, XCB_ATOM_CARDINAL) : std::nullopt;
        if (xcb_.hasError(connection_))
            drop(); // the display went away; the next sample connects again
        return pid;
    }

private:
    // Called with the lock held.
    bool connected() {
        if (connection_)
            return true;
        int screenNumber = 0;
        connection_ = xcb_.connect(nullptr, &screenNumber);
        if (xcb_.hasError(connection_)) {
            drop();
            return false;
        }
        xcb_screen_iterator_t screens = xcb_.rootsIterator(xcb_.getSetup(connection_));
        for (; screenNumber > 0 && screens.rem; --screenNumber)
            xcb_.screenNext(&screens);
        activeWindow_ = atom("_NET_ACTIVE_WINDOW");
        wmPid_ = atom("_NET_WM_PID");
        if (!screens.rem || !activeWindow_ || !wmPid_) {
            drop();
            return false;
        }
        root_ = screens.data->root;
        return true;
    }

    void drop() {
        if (connection_)
            xcb_.disconnect(connection_);
        connection_ = nullptr;
    }

    xcb_atom_t atom(std::string_view name) {
        const auto cookie =
            xcb_.internAtom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data());
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_.internAtomReply(connection_, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // The first 32-bit item of a property of the given type.
    std::optional<std::uint32_t> property32(xcb_window_t window, xcb_atom_t property,
                                            xcb_atom_t type) {
        xcb_generic_error_t* error = nullptr;
        const auto cookie = xcb_.getProperty(connection_, 0, window, property, type, 0, 1);
        const Reply<xcb_get_property_reply_t> reply(
            xcb_.getPropertyReply(connection_, cookie, &error), &std::free);
        std::free(error); // a window that closed in the meantime, for one
        if (!reply || reply->type != type || reply->format != 32 ||
            xcb_.propertyValueLength(reply.get()) < 4)
            return std::nullopt;
        std::uint32_t value;
        std::memcpy(&value, xcb_.propertyValue(reply.get()), sizeof value);
        return value;
    }

    const XcbLibrary& xcb_;
    std::mutex mutex_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t activeWindow_ = xcb_atom_t{XCB_ATOM_NONE};
    xcb_atom_t wmPid_ = xcb_atom_t{XCB_ATOM_NONE};
};

} // namespace

std::unique_ptr<X11Foreground> connectX11Foreground() {
    if (getEnv("DISPLAY").value_or("").empty() || isWaylandSession())
        return nullptr;
    const XcbLibrary* xcb = systemXcb();
    if (!xcb)
        return nullptr;
    auto foreground = std::make_unique<XcbForeground>(*xcb);
    if (!foreground->reach())
        return nullptr;
    return foreground;
}

} // namespace hubora
