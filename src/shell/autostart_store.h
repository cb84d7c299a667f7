#pragma once
// Where the agent's start with the session is kept: the Run value on Windows (and in the
// registry stand-in of a Windows-shaped profile), a desktop entry in the user's autostart folder
// on a freedesktop.org desktop. Nothing is cached; each look reads the store.

#include "platform/file_watch.h"
#include "platform/freedesktop_places.h"
#include "platform/registry.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hubora {

inline constexpr std::string_view kAutostartFileName = "hubora-agent.desktop";

class AutostartStore {
public:
    virtual ~AutostartStore() = default;
    virtual bool enabled() = 0;
    // On: starts the running executable; nothing is written without its path. Failures are
    // ignored.
    virtual void set(bool on) = 0;
    // Calls `handler` when the store may have changed; false when no watch could be set.
    virtual bool watch(WatchHandler handler) = 0;
};

std::unique_ptr<AutostartStore> runValueAutostart(Registry& registry);
// `file` is the agent's entry in the user's autostart folder.
std::unique_ptr<AutostartStore> desktopFileAutostart(std::filesystem::path file);
// The desktop's autostart folder where there is one, else the Run value.
std::unique_ptr<AutostartStore> autostartStoreFor(Registry& registry,
                                                  const FreedesktopPlaces& places);

// The entry that starts `executable` with the session.
std::string agentAutostartEntry(std::string_view executable);

} // namespace hubora
