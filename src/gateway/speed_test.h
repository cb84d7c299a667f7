#pragma once
// The connection speed test: latency, download and upload against the speed-test service.

#include "gateway/gateway.h"
#include "platform/http_client.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace hubora {

struct SpeedFigures {
    double down = 0;       // Mbit/s, one decimal
    std::int64_t ping = 0; // ms
    double up = 0;         // Mbit/s, one decimal
};

using MonotonicNow = std::function<std::chrono::steady_clock::time_point()>;

inline constexpr int kLatencyProbes = 3;
inline constexpr std::size_t kDownloadChunk = 65'536;
inline constexpr std::size_t kUploadBytes = 12'000'000;

// Runs one test against `base` (scheme and authority); nothing when a probe, the download
// request or the upload fails. A download cut short is measured, not failed.
std::optional<SpeedFigures> runSpeedTest(HttpClient& http, const std::string& base,
                                         const MonotonicNow& now);

// What asking for a test came to.
struct SpeedTestRun {
    bool busy = false;                   // another test was running, so none was started
    std::optional<SpeedFigures> figures; // nothing when the test failed
};

// Runs one test against `base` unless the gateway is running one already: a test takes the
// connection's whole capacity, so two at once would measure each other.
SpeedTestRun runSpeedTestAlone(Gateway& gateway, const std::string& base);

// {"down":...,"ping":...,"up":...}
std::string speedAnswer(const SpeedFigures& figures);

} // namespace hubora
