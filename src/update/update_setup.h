#pragma once
// The updater's delays and limits. Tests shorten the delays.

#include <chrono>
#include <cstdint>

namespace hubora {

// A download larger than this is no agent build; it is not allowed to fill the disk.
inline constexpr std::uint64_t kMaxDownloadBytes = 256ull * 1024 * 1024;
// A smaller file cannot be a whole build.
inline constexpr std::uint64_t kMinDownloadBytes = 200'000;

// How long the new build has to tell it is healthy, and how long the replacement script waits
// for the running agent to let go of its executable (and later for the new build to let go of
// it) before it gives up.
struct ScriptLimits {
    int healthySeconds = 30;
    int unlockSeconds = 120;
};

struct UpdateSetup {
    // How long after a started update the process ends: after the HTTP answer, or on the tray's
    // worker thread.
    std::chrono::milliseconds routeExitDelay{700};
    std::chrono::milliseconds trayExitDelay{500};
    std::uint64_t maxDownloadBytes = kMaxDownloadBytes;
    ScriptLimits scriptLimits{};
};

} // namespace hubora
