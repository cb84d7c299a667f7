#pragma once
// Events that can come in floods (refused requests from another site's page or another user's
// process) are counted, and the log gets one line a minute at most rather than one per event:
// "12 foreign-origin requests refused in the last 60 s". The count is written by the first event
// after its minute has passed, so a quiet agent writes nothing.

#include "platform/agent_log.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace hubora {

class LogTally {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Sink = std::function<void(std::string_view part, std::string_view message)>;

    // `what` names the events in the line; `sink` is the process's log unless a test gives one.
    LogTally(std::string part, std::string what, Sink sink = {}, Clock clock = {},
             std::chrono::seconds period = std::chrono::seconds(60));

    // Thread-safe and short: counts one event, and writes the line when its period is over.
    void add();

private:
    std::string part_;
    std::string what_;
    Sink sink_;
    Clock clock_;
    std::chrono::seconds period_;
    std::mutex mutex_;
    std::uint64_t count_ = 0;
    std::chrono::steady_clock::time_point since_{};
};

} // namespace hubora
