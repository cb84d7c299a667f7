#pragma once
// Counts, every 5 seconds, which application is in front while the user is active.

#include "platform/desktop.h"
#include "usage/usage_store.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace hubora {

// Application name of an executable name: every trailing ".exe" removed (case-sensitive).
std::string applicationName(std::string imageName);

// Whether the application is this program itself or what installs or removes it, which the
// user does not use as a program: the agent (whose hidden window may stay in front after its
// menu closed), its new build during an update, its installer, and its uninstaller, which runs
// from a copy named as every NSIS uninstaller's is.
bool isOwnApplication(std::string_view app);

class UsageTracker {
public:
    static constexpr std::uint32_t kIdleLimitMs = 60000;
    static constexpr std::chrono::seconds kInterval{5};

    using Today = std::function<std::string()>;
    // Samples come from the desktop's idle time and foreground window.
    UsageTracker(UsageStore& store, Desktop& desktop, Today today)
        : store_(store), desktop_(desktop), today_(std::move(today)) {}

    // One sample; true when it was counted.
    bool sample();

private:
    UsageStore& store_;
    Desktop& desktop_;
    Today today_;
};

// The tracker thread: a sample every 5 s for the life of the process, where the desktop has a
// foreground window to sample.
void startUsageTracker(UsageStore& store, Desktop& desktop);

} // namespace hubora
