#include "gateway/speed_test.h"

#include "core/json_writer.h"
#include "gateway/gateway.h"
#include "gateway/speed_math.h"

#include <algorithm>
#include <vector>

namespace hubora {
namespace {

constexpr std::chrono::seconds kProbeTimeout{8};
constexpr std::chrono::seconds kTransferTimeout{60};
constexpr std::string_view kProbePath = "/__down?bytes=0";
constexpr std::string_view kDownloadPath = "/__down?bytes=40000000";
constexpr std::string_view kUploadPath = "/__up";

UpstreamResult send(HttpClient& http, OutboundRequest::Method method, std::string url,
                    std::chrono::seconds timeout, std::string body = {}) {
    OutboundRequest request;
    request.method = method;
    request.url = std::move(url);
    request.timeout = timeout;
    request.body = std::move(body);
    request.trustFirstHop = true;
    return http.send(request);
}

bool succeeded(const UpstreamResult& result) {
    return result.kind == UpstreamResult::Kind::Success;
}

// The smallest time to the response headers of three probes.
std::optional<std::int64_t> latency(HttpClient& http, const std::string& base,
                                    const MonotonicNow& now) {
    std::optional<std::int64_t> best;
    for (int i = 0; i < kLatencyProbes; ++i) {
        const auto start = now();
        const UpstreamResult result =
            send(http, OutboundRequest::Method::Get, base + std::string(kProbePath), kProbeTimeout);
        if (!succeeded(result))
            return std::nullopt;
        const std::int64_t ms = wholeMilliseconds(now() - start);
        best = std::min(best.value_or(ms), ms);
    }
    return best;
}

std::optional<double> download(HttpClient& http, const std::string& base, const MonotonicNow& now) {
    UpstreamResult result = send(http, OutboundRequest::Method::Get,
                                 base + std::string(kDownloadPath), kTransferTimeout);
    if (!succeeded(result) || !result.body)
        return std::nullopt;
    DownloadMeter meter(now());
    std::vector<char> chunk(kDownloadChunk);
    // A read error or the deadline only ends the download; what arrived is measured.
    for (long n; (n = result.body->read(chunk.data(), chunk.size())) > 0;)
        meter.add(static_cast<std::uint64_t>(n), now());
    return meter.mbps(now());
}

std::optional<double> upload(HttpClient& http, const std::string& base, const MonotonicNow& now) {
    std::string zeros(kUploadBytes, '\0');
    const auto start = now();
    const UpstreamResult result =
        send(http, OutboundRequest::Method::Post, base + std::string(kUploadPath), kTransferTimeout,
             std::move(zeros));
    if (!succeeded(result))
        return std::nullopt;
    return measuredMbps(kUploadBytes, now() - start);
}

// Clears the busy flag on every way out of a test.
class BusyRelease {
public:
    explicit BusyRelease(std::atomic<bool>& flag) : flag_(flag) {}
    ~BusyRelease() { flag_.store(false); }
    BusyRelease(const BusyRelease&) = delete;
    BusyRelease& operator=(const BusyRelease&) = delete;

private:
    std::atomic<bool>& flag_;
};

} // namespace

std::optional<SpeedFigures> runSpeedTest(HttpClient& http, const std::string& base,
                                         const MonotonicNow& now) {
    const auto ping = latency(http, base, now);
    if (!ping)
        return std::nullopt;
    const auto down = download(http, base, now);
    if (!down)
        return std::nullopt;
    const auto up = upload(http, base, now);
    if (!up)
        return std::nullopt;
    return SpeedFigures{*down, *ping, *up};
}

std::string speedAnswer(const SpeedFigures& f) {
    std::string out;
    JsonObject(out).member("down", f.down).member("ping", f.ping).member("up", f.up);
    return out;
}

SpeedTestRun runSpeedTestAlone(Gateway& gateway, const std::string& base) {
    if (gateway.speedTestBusy.exchange(true))
        return {true, std::nullopt};
    const BusyRelease release(gateway.speedTestBusy);
    return {false, runSpeedTest(gateway.http, base, std::chrono::steady_clock::now)};
}

} // namespace hubora
