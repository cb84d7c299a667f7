#include "platform/posix/mpris.h"

#include "platform/posix/bus_library.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace hubora {
namespace {

constexpr std::string_view kPlayerPrefix = "org.mpris.MediaPlayer2.";
constexpr const char* kPlayerPath = "/org/mpris/MediaPlayer2";
constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";
// A player that hangs must not hold the page's request for sd-bus's default 25 s.
constexpr std::uint64_t kCallTimeoutUs = 2'000'000;

// The bus library, or nothing where libsystemd is not installed.
const BusLibrary* sessionBusLibrary() {
    const BusLibrary& lib = systemBus();
    return lib.failure.empty() ? &lib : nullptr;
}

// One connection to the session bus for one command.
class SessionBus {
public:
    explicit SessionBus(const BusLibrary& sd) : sd_(sd) {
        if (sd_.openUser(&bus_) < 0)
            bus_ = nullptr;
        else
            sd_.setCallTimeout(bus_, kCallTimeoutUs);
    }
    ~SessionBus() {
        if (bus_)
            sd_.flushCloseUnref(bus_);
    }
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    explicit operator bool() const { return bus_ != nullptr; }

    // The players on the bus, by name.
    std::vector<std::string> players() {
        sd_bus_message* reply = nullptr;
        sd_bus_error error = SD_BUS_ERROR_NULL;
        std::vector<std::string> names;
        char** list = nullptr;
        if (sd_.callMethod(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus", "ListNames", &error, &reply, "") >= 0 &&
            sd_.readStrv(reply, &list) >= 0 && list) {
            for (char** name = list; *name; ++name) {
                if (std::string_view(*name).starts_with(kPlayerPrefix))
                    names.emplace_back(*name);
                std::free(*name);
            }
            std::free(list);
        }
        sd_.errorFree(&error);
        if (reply)
            sd_.messageUnref(reply);
        std::sort(names.begin(), names.end());
        return names;
    }

    bool isPlaying(const std::string& player) {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        char* status = nullptr;
        const bool playing =
            sd_.getPropertyString(bus_, player.c_str(), kPlayerPath, kPlayerInterface,
                                  "PlaybackStatus", &error, &status) >= 0 &&
            std::string_view(status) == "Playing";
        std::free(status);
        sd_.errorFree(&error);
        return playing;
    }

    bool call(const std::string& player, const std::string& method) {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        const bool ok = sd_.callMethod(bus_, player.c_str(), kPlayerPath, kPlayerInterface,
                                       method.c_str(), &error, nullptr, "") >= 0;
        sd_.errorFree(&error);
        return ok;
    }

private:
    const BusLibrary& sd_;
    sd_bus* bus_ = nullptr;
};

struct PlayerKey {
    MediaKey key;
    std::string_view method;
};
constexpr PlayerKey kPlayerKeys[] = {
    {MediaKey::PlayPause, "PlayPause"},
    {MediaKey::Next, "Next"},
    {MediaKey::Previous, "Previous"},
    {MediaKey::Stop, "Stop"},
};

} // namespace

std::optional<std::string_view> playerMethod(MediaKey key) {
    for (const PlayerKey& k : kPlayerKeys)
        if (k.key == key)
            return k.method;
    return std::nullopt;
}

bool callActivePlayer(std::string_view method) {
    const BusLibrary* sd = sessionBusLibrary();
    if (!sd)
        return false;
    SessionBus bus(*sd);
    if (!bus)
        return false;
    const auto players = bus.players();
    if (players.empty())
        return false;
    const auto playing = std::find_if(players.begin(), players.end(),
                                      [&](const std::string& p) { return bus.isPlaying(p); });
    return bus.call(playing == players.end() ? players.front() : *playing, std::string(method));
}

} // namespace hubora
