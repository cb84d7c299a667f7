#pragma once
// Counts, every 5 seconds, which application is in front while the user is active.

#include "usage/usage_store.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace hubora {

// Where samples come from; the real one asks the desktop, tests use fakes.
struct ForegroundSource {
    virtual ~ForegroundSource() = default;
    virtual std::optional<std::uint32_t> idleMilliseconds() = 0;
    virtual std::optional<std::uint32_t> foregroundProcessId() = 0;
    virtual std::optional<std::string> processImageName(std::uint32_t pid) = 0;
};

// The desktop's own answers.
ForegroundSource &desktopForeground();

// Application name of an executable name: every trailing ".exe" removed (case-sensitive).
std::string applicationName(std::string imageName);

class UsageTracker {
public:
    static constexpr std::uint32_t kIdleLimitMs = 60000;
    static constexpr std::chrono::seconds kInterval{5};

    using Today = std::function<std::string()>;
    UsageTracker(UsageStore &store, ForegroundSource &source, Today today)
        : store_(store), source_(source), today_(std::move(today)) {}

    // One sample; true when it was counted.
    bool sample();

private:
    UsageStore &store_;
    ForegroundSource &source_;
    Today today_;
};

// The tracker thread: a sample every 5 s for the life of the process.
void startUsageTracker(UsageStore &store);

} // namespace hubora
