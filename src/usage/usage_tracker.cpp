#include "usage/usage_tracker.h"

#include "core/text.h"
#include "core/thread_start.h"
#include "usage/day_text.h"

#include <thread>

namespace hubora {
namespace {

// Ids below this are the system's idle and kernel pseudo-processes.
constexpr std::uint32_t kFirstRealPid = 5;

// hubora-agent, hubora-agent.new, hubora-agent-0.1.1-setup; Windows names ignore case.
constexpr std::string_view kOwnPrefix = "hubora-agent";
constexpr std::string_view kUninstallerCopy = "au_";

} // namespace

std::string applicationName(std::string imageName) {
    while (imageName.ends_with(".exe"))
        imageName.resize(imageName.size() - 4);
    return imageName;
}

bool isOwnApplication(std::string_view app) {
    const std::string name = asciiLower(app);
    return name.starts_with(kOwnPrefix) || name == kUninstallerCopy;
}

bool UsageTracker::sample() {
    if (const auto idle = desktop_.idleMilliseconds(); idle && *idle > kIdleLimitMs)
        return false;
    const auto pid = desktop_.foregroundProcessId();
    if (!pid || *pid < kFirstRealPid)
        return false;
    const auto image = desktop_.processImageName(*pid);
    if (!image)
        return false;
    const std::string app = applicationName(toValidUtf8(*image));
    if (app.empty() || isOwnApplication(app))
        return false;
    // The day is fixed before waiting for the lock: a sample across midnight counts for the day
    // on which it was taken.
    const std::string day = today_();
    store_.addSample(day, app);
    return true;
}

void startUsageTracker(UsageStore& store, Desktop& desktop) {
    // A sample could never count anything here, so nothing wakes to take one.
    if (!desktop.hasForeground())
        return;
    // Without the tracker no time is counted; the report still answers from what is stored.
    (void)startThreadRetrying(
        [&store, &desktop] {
            UsageTracker tracker(store, desktop,
                                 [] { return dayText(std::chrono::system_clock::now(), 0); });
            for (;;) {
                std::this_thread::sleep_for(UsageTracker::kInterval);
                tracker.sample();
            }
        },
        kLongLivedStartAttempts, kLongLivedStartPause);
}

} // namespace hubora
