#include "platform/log_tally.h"

#include <utility>

namespace hubora {

LogTally::LogTally(std::string part, std::string what, Sink sink, Clock clock,
                   std::chrono::seconds period)
    : part_(std::move(part)), what_(std::move(what)),
      sink_(sink ? std::move(sink)
                 : Sink([](std::string_view p, std::string_view m) { logWarning(p, m); })),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })),
      period_(period) {}

void LogTally::add() {
    const auto now = clock_();
    std::string line;
    {
        std::lock_guard lock(mutex_);
        if (count_ == 0)
            since_ = now;
        ++count_;
        if (now - since_ < period_)
            return;
        line =
            std::to_string(count_) + " " + what_ + " in the last " +
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now - since_).count()) +
            " s";
        count_ = 0;
    }
    // Written outside the tally's lock: the log takes its own.
    sink_(part_, line);
}

} // namespace hubora
