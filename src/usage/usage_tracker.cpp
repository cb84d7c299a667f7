#include "usage/usage_tracker.h"

#include "core/text.h"
#include "core/thread_start.h"
#include "platform/desktop.h"
#include "usage/day_text.h"

#include <thread>

namespace hubora {
namespace {

class DesktopForeground final : public ForegroundSource {
public:
    std::optional<std::uint32_t> idleMilliseconds() override { return hubora::idleMilliseconds(); }
    std::optional<std::uint32_t> foregroundProcessId() override {
        return hubora::foregroundProcessId();
    }
    std::optional<std::string> processImageName(std::uint32_t pid) override {
        return hubora::processImageName(pid);
    }
};

// Ids below this are the system's idle and kernel pseudo-processes.
constexpr std::uint32_t kFirstRealPid = 5;

} // namespace

ForegroundSource &desktopForeground() {
    static DesktopForeground source;
    return source;
}

std::string applicationName(std::string imageName) {
    while (endsWith(imageName, ".exe"))
        imageName.resize(imageName.size() - 4);
    return imageName;
}

bool UsageTracker::sample() {
    if (const auto idle = source_.idleMilliseconds(); idle && *idle > kIdleLimitMs)
        return false;
    const auto pid = source_.foregroundProcessId();
    if (!pid || *pid < kFirstRealPid)
        return false;
    const auto image = source_.processImageName(*pid);
    if (!image)
        return false;
    const std::string app = applicationName(toValidUtf8(*image));
    if (app.empty())
        return false;
    // The day is fixed before waiting for the lock: a sample across midnight counts for the day
    // on which it was taken.
    const std::string day = today_();
    store_.addSample(day, app);
    return true;
}

void startUsageTracker(UsageStore &store) {
    // Without the tracker no time is counted; the report still answers from what is stored.
    (void)startThreadRetrying(
        [&store] {
            UsageTracker tracker(store, desktopForeground(),
                                 [] { return dayText(std::chrono::system_clock::now(), 0); });
            for (;;) {
                std::this_thread::sleep_for(UsageTracker::kInterval);
                tracker.sample();
            }
        },
        kLongLivedStartAttempts, kLongLivedStartPause);
}

} // namespace hubora
