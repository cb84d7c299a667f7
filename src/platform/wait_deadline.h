#pragma once
// A wait that may have no end, counted down in the milliseconds a poll call takes.

#include <algorithm>
#include <chrono>
#include <climits>
#include <optional>

namespace hubora::net {

class WaitDeadline {
public:
    explicit WaitDeadline(std::optional<std::chrono::milliseconds> wait)
        : end_(wait ? std::optional(Clock::now() + *wait) : std::nullopt) {}

    // -1 for a wait without end; nullopt once the time is up.
    std::optional<int> pollMs() const {
        if (!end_)
            return -1;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*end_ - Clock::now());
        if (left <= std::chrono::milliseconds::zero())
            return std::nullopt;
        return static_cast<int>(std::min<long long>(left.count(), INT_MAX));
    }

    // As pollMs, but never longer than `cap`.
    std::optional<int> pollMsAtMost(std::chrono::milliseconds cap) const {
        const std::optional<int> ms = pollMs();
        const int most = static_cast<int>(std::min<long long>(cap.count(), INT_MAX));
        return ms && (*ms < 0 || *ms > most) ? std::optional(most) : ms;
    }

private:
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> end_;
};

} // namespace hubora::net
