#pragma once
// What the updater takes from the process it runs in. The defaults are the real ones; tests
// point them at stand-ins so that nothing real is replaced or ended.

#include "platform/env.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace hubora {

// A download larger than this is no agent build; it is not allowed to fill the disk.
inline constexpr std::uint64_t kMaxDownloadBytes = 256ull * 1024 * 1024;
// A smaller file cannot be a whole build.
inline constexpr std::uint64_t kMinDownloadBytes = 200'000;

struct UpdateSetup {
    std::function<std::optional<std::string>()> executablePath = [] {
        return hubora::executablePath();
    };
    // Ends the process at once with exit code 0 (the exit hooks have run by then).
    std::function<void()> endProcess = [] { std::_Exit(0); };
    // How long after a started update the process ends: after the HTTP answer, or on the tray's
    // worker thread.
    std::chrono::milliseconds routeExitDelay{700};
    std::chrono::milliseconds trayExitDelay{500};
    std::uint64_t maxDownloadBytes = kMaxDownloadBytes;
};

} // namespace hubora
