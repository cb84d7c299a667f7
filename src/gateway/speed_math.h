#pragma once
// The speed test's arithmetic, apart from its transfers so it can be checked exactly.

#include <chrono>
#include <cstdint>

namespace hubora {

inline constexpr std::uint64_t kWarmUpBytes = 8'000'000;
inline constexpr double kShortestDurationSeconds = 0.05;

// Megabits per second over a duration raised to 0.05 s, rounded to one decimal (halves away
// from zero).
double measuredMbps(std::uint64_t bytes, std::chrono::nanoseconds elapsed);

// Whole milliseconds, truncated.
std::int64_t wholeMilliseconds(std::chrono::nanoseconds elapsed);

// The bytes and time a download is measured over: from the moment the total first reached the
// warm-up threshold when more followed, else the whole download since its headers.
class DownloadMeter {
public:
    using Clock = std::chrono::steady_clock;

    explicit DownloadMeter(Clock::time_point headersAt) : start_(headersAt) {}
    void add(std::uint64_t bytes, Clock::time_point now);
    double mbps(Clock::time_point end) const;

private:
    Clock::time_point start_;
    std::uint64_t total_ = 0;
    bool warm_ = false;
    Clock::time_point warmAt_{};
    std::uint64_t warmBytes_ = 0;
};

} // namespace hubora
