#include "gateway/speed_math.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using std::chrono::seconds;

TEST(SpeedMathTest, RoundingAndTheShortestDuration) {
    const struct {
        std::uint64_t bytes;
        nanoseconds elapsed;
        double want;
    } cases[] = {
        {11'682'500, seconds(1), 93.5}, // 93.46 Mbit/s
        {11'680'000, seconds(1), 93.4}, // 93.44 Mbit/s
        {12'500'000, seconds(1), 100.0},
        {6'250, milliseconds(1), 1.0}, // counted over 0.05 s, not
                                       // 1 ms
        {6'250, milliseconds(50), 1.0},
        {6'250, milliseconds(100), 0.5},
        {0, seconds(0), 0.0},
        {40'000'000, seconds(60), 5.3},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(measuredMbps(c.bytes, c.elapsed), c.want) << c.bytes;
    EXPECT_EQ(wholeMilliseconds(nanoseconds(28'999'999)), 28);
}

TEST(SpeedMathTest, DownloadIsMeasuredFromTheWarmUpMark) {
    using Clock = DownloadMeter::Clock;
    const Clock::time_point t0{};
    DownloadMeter meter(t0);
    meter.add(4'000'000, t0 + seconds(1));
    meter.add(4'000'000, t0 + seconds(2)); // reaches the threshold: measured from here
    meter.add(12'500'000, t0 + seconds(3));
    EXPECT_DOUBLE_EQ(meter.mbps(t0 + seconds(3)), 100.0);

    // Never reaching the threshold: everything since the headers.
    DownloadMeter small(t0);
    small.add(5'000'000, t0 + seconds(2));
    EXPECT_DOUBLE_EQ(small.mbps(t0 + seconds(4)), 10.0);

    // Ending exactly at the threshold: nothing followed it, so the whole download counts.
    DownloadMeter exact(t0);
    exact.add(8'000'000, t0 + seconds(1));
    EXPECT_DOUBLE_EQ(exact.mbps(t0 + seconds(2)), 32.0);

    // A fast download is counted over 0.05 s.
    DownloadMeter fast(t0);
    fast.add(625'000, t0 + milliseconds(1));
    EXPECT_DOUBLE_EQ(fast.mbps(t0 + milliseconds(2)), 100.0);
}

} // namespace
} // namespace hubora
