// A media player on the session bus as MPRIS describes one, for the media key test:
//   fake_player <name> <status> <record file>
// owns org.mpris.MediaPlayer2.<name>, reports <status> as its PlaybackStatus, and appends the
// name of every Player method called on it to <record file>, one a line. Prints "ready" once its
// name is on the bus.
#include <systemd/sd-bus.h>

#include <cstdio>
#include <string>

namespace {

const char* status = "";
const char* record = "";

int onMethod(sd_bus_message* call, void*, sd_bus_error*) {
    if (FILE* out = std::fopen(record, "a")) {
        std::fprintf(out, "%s\n", sd_bus_message_get_member(call));
        std::fclose(out);
    }
    return sd_bus_reply_method_return(call, "");
}

int onStatus(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
             sd_bus_error*) {
    return sd_bus_message_append(reply, "s", status);
}

const sd_bus_vtable kPlayer[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("PlaybackStatus", "s", onStatus, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_METHOD("PlayPause", "", "", onMethod, 0),
    SD_BUS_METHOD("Next", "", "", onMethod, 0),
    SD_BUS_METHOD("Previous", "", "", onMethod, 0),
    SD_BUS_METHOD("Stop", "", "", onMethod, 0),
    SD_BUS_VTABLE_END,
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    status = argv[2];
    record = argv[3];
    sd_bus* bus = nullptr;
    const std::string name = std::string("org.mpris.MediaPlayer2.") + argv[1];
    if (sd_bus_open_user(&bus) < 0 ||
        sd_bus_add_object_vtable(bus, nullptr, "/org/mpris/MediaPlayer2",
                                 "org.mpris.MediaPlayer2.Player", kPlayer, nullptr) < 0 ||
        sd_bus_request_name(bus, name.c_str(), 0) < 0)
        return 1;
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        const int r = sd_bus_process(bus, nullptr);
        if (r < 0)
            return 1;
        if (r == 0 && sd_bus_wait(bus, UINT64_MAX) < 0)
            return 1;
    }
}
