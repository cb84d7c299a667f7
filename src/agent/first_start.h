#pragma once
// What happens once per user profile: start-with-Windows is switched on, and the start page is
// opened in the browser. A flag file for each keeps them from happening again, so a user who
// later switches autostart off is not overridden. The installer writes the autostart flag itself
// with the user's choice, so an installed agent never overrides that choice either.

#include "platform/data_dir.h"
#include "platform/process_launcher.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hubora {

inline constexpr std::string_view kAutostartInitFile = "autostart_init";
inline constexpr std::string_view kFirstRunDoneFile = "first_run_done";
// Gives the listener time to start accepting before the browser connects.
inline constexpr std::chrono::milliseconds kFirstRunPause{600};

struct FirstStartActions {
    std::function<void()> enableAutostart;
    // Must return at once; the page is opened later, on a thread of its own. False when that
    // thread could not be started, so the page is tried again on the next start.
    std::function<bool(std::string address)> openPageSoon;
};

// Without a port (nothing could be bound) the page is left for a later start: the address
// would show another program's page.
void runFirstStartActions(const DataDir& dataDir, std::optional<std::uint16_t> port,
                          const FirstStartActions& actions);

// Opens the address on a detached thread after the pause; a failure to open goes unnoticed.
// False when no thread could be started.
bool openPageAfter(ProcessLauncher& launcher, std::string address, std::chrono::milliseconds pause);

} // namespace hubora
