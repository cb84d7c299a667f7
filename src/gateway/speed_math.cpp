#include "gateway/speed_math.h"

#include <algorithm>
#include <cmath>

namespace hubora {

double measuredMbps(std::uint64_t bytes, std::chrono::nanoseconds elapsed) {
    const double seconds =
        std::max(std::chrono::duration<double>(elapsed).count(), kShortestDurationSeconds);
    const double mbps = static_cast<double>(bytes) * 8 / seconds / 1'000'000;
    return std::round(mbps * 10) / 10;
}

std::int64_t wholeMilliseconds(std::chrono::nanoseconds elapsed) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

void DownloadMeter::add(std::uint64_t bytes, Clock::time_point now) {
    total_ += bytes;
    if (!warm_ && total_ >= kWarmUpBytes) {
        warm_ = true;
        warmAt_ = now;
        warmBytes_ = total_;
    }
}

double DownloadMeter::mbps(Clock::time_point end) const {
    if (warm_ && total_ > warmBytes_)
        return measuredMbps(total_ - warmBytes_, end - warmAt_);
    return measuredMbps(total_, end - start_);
}

} // namespace hubora
