#include "platform/posix/bus_library.h"

#include "platform/posix/shared_library.h"

#include <utility>

namespace hubora {

BusLibrary loadBusLibrary(const char* soname) {
    BusLibrary lib;
    const LibrarySymbol symbols[] = {
        {"sd_bus_open_user", &lib.openUser},
        {"sd_bus_flush_close_unref", &lib.flushCloseUnref},
        {"sd_bus_get_unique_name", &lib.getUniqueName},
        {"sd_bus_request_name", &lib.requestName},
        {"sd_bus_add_object", &lib.addObject},
        {"sd_bus_call_method", &lib.callMethod},
        {"sd_bus_call_method_async", &lib.callMethodAsync},
        {"sd_bus_match_signal", &lib.matchSignal},
        {"sd_bus_get_fd", &lib.getFd},
        {"sd_bus_get_events", &lib.getEvents},
        {"sd_bus_get_timeout", &lib.getTimeout},
        {"sd_bus_process", &lib.process},
        {"sd_bus_emit_signal", &lib.emitSignal},
        {"sd_bus_send", &lib.send},
        {"sd_bus_message_new_method_return", &lib.newMethodReturn},
        {"sd_bus_message_new_signal", &lib.newSignal},
        {"sd_bus_message_unref", &lib.messageUnref},
        {"sd_bus_message_append", &lib.append},
        {"sd_bus_message_append_basic", &lib.appendBasic},
        {"sd_bus_message_append_array", &lib.appendArray},
        {"sd_bus_message_open_container", &lib.openContainer},
        {"sd_bus_message_close_container", &lib.closeContainer},
        {"sd_bus_message_read", &lib.read},
        {"sd_bus_message_read_basic", &lib.readBasic},
        {"sd_bus_message_enter_container", &lib.enterContainer},
        {"sd_bus_message_exit_container", &lib.exitContainer},
        {"sd_bus_message_skip", &lib.skip},
        {"sd_bus_message_peek_type", &lib.peekType},
        {"sd_bus_message_get_interface", &lib.getInterface},
        {"sd_bus_message_get_member", &lib.getMember},
        {"sd_bus_message_get_type", &lib.getType},
        {"sd_bus_message_is_method_error", &lib.isMethodError},
        {"sd_bus_reply_method_errorf", &lib.replyError},
        {"sd_bus_error_free", &lib.errorFree},
    };
    if (auto failure = openLibrary(soname, symbols); !failure.empty())
        lib.failure = std::move(failure);
    return lib;
}

const BusLibrary& systemBus() {
    static const BusLibrary lib = loadBusLibrary("libsystemd.so.0");
    return lib;
}

} // namespace hubora
