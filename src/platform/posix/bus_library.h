#pragma once
// sd-bus, the session bus client of libsystemd, opened at run time instead of linked: the tray
// icon and the media keys are the only users, a desktop without systemd's library still runs the
// agent (without them), and an agent on a server maps none of it. sd-bus's own header still
// gives the types.

#include <systemd/sd-bus.h>

#include <string>

namespace hubora {

// The sd-bus functions the agent calls. Usable only when `failure` is empty.
struct BusLibrary {
    decltype(&::sd_bus_open_user) openUser = nullptr;
    decltype(&::sd_bus_flush_close_unref) flushCloseUnref = nullptr;
    decltype(&::sd_bus_get_unique_name) getUniqueName = nullptr;
    decltype(&::sd_bus_request_name) requestName = nullptr;
    decltype(&::sd_bus_add_object) addObject = nullptr;
    decltype(&::sd_bus_call_method) callMethod = nullptr;
    decltype(&::sd_bus_call_method_async) callMethodAsync = nullptr;
    decltype(&::sd_bus_match_signal) matchSignal = nullptr;
    decltype(&::sd_bus_get_fd) getFd = nullptr;
    decltype(&::sd_bus_get_events) getEvents = nullptr;
    decltype(&::sd_bus_get_timeout) getTimeout = nullptr;
    decltype(&::sd_bus_process) process = nullptr;
    decltype(&::sd_bus_emit_signal) emitSignal = nullptr;
    decltype(&::sd_bus_send) send = nullptr;
    decltype(&::sd_bus_message_new_method_return) newMethodReturn = nullptr;
    decltype(&::sd_bus_message_new_signal) newSignal = nullptr;
    decltype(&::sd_bus_message_unref) messageUnref = nullptr;
    decltype(&::sd_bus_message_append) append = nullptr;
    decltype(&::sd_bus_message_append_basic) appendBasic = nullptr;
    decltype(&::sd_bus_message_append_array) appendArray = nullptr;
    decltype(&::sd_bus_message_open_container) openContainer = nullptr;
    decltype(&::sd_bus_message_close_container) closeContainer = nullptr;
    decltype(&::sd_bus_message_read) read = nullptr;
    decltype(&::sd_bus_message_read_basic) readBasic = nullptr;
    decltype(&::sd_bus_message_enter_container) enterContainer = nullptr;
    decltype(&::sd_bus_message_exit_container) exitContainer = nullptr;
    decltype(&::sd_bus_message_skip) skip = nullptr;
    decltype(&::sd_bus_message_peek_type) peekType = nullptr;
    decltype(&::sd_bus_message_get_interface) getInterface = nullptr;
    decltype(&::sd_bus_message_get_member) getMember = nullptr;
    decltype(&::sd_bus_message_get_type) getType = nullptr;
    decltype(&::sd_bus_message_is_method_error) isMethodError = nullptr;
    decltype(&::sd_bus_reply_method_errorf) replyError = nullptr;
    decltype(&::sd_bus_error_free) errorFree = nullptr;

    // One line saying why sd-bus cannot be used; empty once every function is resolved.
    std::string failure;
};

// Opens `soname` and resolves every function above. The library stays loaded for the life of
// the process; on failure it is closed again and only `failure` is set.
BusLibrary loadBusLibrary(const char* soname);

// The system's libsystemd, opened by the first caller (callers on other threads wait), then
// shared.
const BusLibrary& systemBus();

} // namespace hubora
