#include "gateway/speed_test.h"

#include "core/text.h"
#include "gateway/gateway.h"
#include "support/gateway_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <future>
#include <regex>

namespace hubora {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A scripted service on a fake clock: each exchange takes its programmed time to the headers,
// and each body chunk its programmed time to arrive.
class ScriptedHttp : public HttpClient {
public:
    struct Step {
        std::chrono::nanoseconds toHeaders{};
        int status = 200;
        bool transportFailure = false;
        std::vector<std::pair<std::size_t, std::chrono::nanoseconds>> chunks; // size, delay
        bool failAfterChunks = false;
    };

    Clock::time_point now{};
    std::deque<Step> steps;
    std::vector<OutboundRequest> seen;

    MonotonicNow clock() {
        return [this] { return now; };
    }

protected:
    UpstreamResult transfer(const OutboundRequest& request, Clock::time_point) override {
        OutboundRequest copy = request;
        copy.body =
            std::to_string(request.body.size()) + " bytes, " +
            (std::all_of(request.body.begin(), request.body.end(), [](char c) { return c == '\0'; })
                 ? "zero"
                 : "not zero");
        seen.push_back(copy);
        UpstreamResult result;
        if (steps.empty())
            return result;
        Step step = steps.front();
        steps.pop_front();
        now += step.toHeaders;
        if (step.transportFailure)
            return result;
        result.kind = UpstreamResult::Kind::Success;
        result.status = static_cast<std::uint16_t>(step.status);
        result.body = std::make_unique<Body>(*this, std::move(step));
        return result;
    }

private:
    class Body : public BodyStream {
    public:
        Body(ScriptedHttp& owner, Step step) : owner_(owner), step_(std::move(step)) {}
        long read(char* buf, std::size_t len) override {
            if (next_ == step_.chunks.size())
                return step_.failAfterChunks ? -1 : 0;
            const auto [size, delay] = step_.chunks[next_++];
            EXPECT_LE(size, len);
            std::fill_n(buf, size, 'x');
            owner_.now += delay;
            return static_cast<long>(size);
        }

    private:
        ScriptedHttp& owner_;
        Step step_;
        std::size_t next_ = 0;
    };
};

using Step = ScriptedHttp::Step;
using Chunks = std::vector<std::pair<std::size_t, std::chrono::nanoseconds>>;

Step headersAfter(std::chrono::nanoseconds delay, Chunks chunks = {},
                  bool failAfterChunks = false) {
    Step step;
    step.toHeaders = delay;
    step.chunks = std::move(chunks);
    step.failAfterChunks = failAfterChunks;
    return step;
}

Step answered(int status) {
    Step step;
    step.status = status;
    return step;
}

Step unreachable() {
    Step step;
    step.transportFailure = true;
    return step;
}

// Chunks of `size` bytes (the last one shorter) that add up to `bytes`, each taking `each`.
Chunks chunksOf(std::size_t bytes, std::chrono::nanoseconds each,
                std::size_t size = kDownloadChunk) {
    Chunks chunks;
    for (std::size_t sent = 0; sent < bytes; sent += size)
        chunks.emplace_back(std::min(size, bytes - sent), each);
    return chunks;
}

Chunks operator+(Chunks a, const Chunks& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SpeedTestTest, FiguresFromTheScriptedTransfers) {
    ScriptedHttp http;
    http.steps = {
        headersAfter(31ms + 900us),
        headersAfter(28ms),
        headersAfter(40ms),
        // A slow warm-up of 8,000,000 bytes, then 12,500,000 bytes in exactly one second.
        headersAfter(5ms, chunksOf(8'000'000, 20ms, 62'500) + chunksOf(12'500'000, 5ms, 62'500)),
        // 12,000,000 bytes up in 1.5 s: 64 Mbit/s.
        headersAfter(1500ms),
    };
    const auto figures = runSpeedTest(http, "http://speed", http.clock());
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->ping, 28);
    EXPECT_DOUBLE_EQ(figures->down, 100.0);
    EXPECT_DOUBLE_EQ(figures->up, 64.0);
    EXPECT_EQ(speedAnswer(*figures), R"({"down":100.0,"ping":28,"up":64.0})");

    ASSERT_EQ(http.seen.size(), 5u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(http.seen[i].url, "http://speed/__down?bytes=0");
        EXPECT_EQ(http.seen[i].timeout, 8s);
    }
    EXPECT_EQ(http.seen[3].url, "http://speed/__down?bytes=40000000");
    EXPECT_EQ(http.seen[3].timeout, 60s);
    EXPECT_EQ(http.seen[4].url, "http://speed/__up");
    EXPECT_EQ(http.seen[4].method, OutboundRequest::Method::Post);
    EXPECT_EQ(http.seen[4].body, "12000000 bytes, zero");
    EXPECT_EQ(http.seen[4].timeout, 60s);
}

TEST(SpeedTestTest, ShortAndCutDownloadsAreMeasuredWhole) {
    ScriptedHttp http;
    http.steps = {Step(), Step(), Step(),
                  // 5,000,000 bytes, then the deadline: all of it over the time since the headers.
                  headersAfter(0ms, chunksOf(5'000'000, 10ms), true),
                  // An upload answered at once is counted over 0.05 s.
                  Step()};
    const auto figures = runSpeedTest(http, "http://speed", http.clock());
    ASSERT_TRUE(figures);
    const double seconds = static_cast<double>(chunksOf(5'000'000, 10ms).size()) * 0.01;
    EXPECT_DOUBLE_EQ(figures->down, std::round(5'000'000 * 8 / seconds / 1e5) / 10);
    EXPECT_DOUBLE_EQ(figures->up, std::round(12'000'000 * 8 / 0.05 / 1e5) / 10);
    EXPECT_EQ(figures->ping, 0);
}

TEST(SpeedTestTest, AnyFailedRequestFailsTheTest) {
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"probe status", {Step(), answered(404)}},
        {"probe transport", {unreachable()}},
        {"download", {Step(), Step(), Step(), answered(503)}},
        {"upload", {Step(), Step(), Step(), Step(), answered(413)}},
    };
    for (const auto& c : cases) {
        ScriptedHttp http;
        http.steps.assign(c.steps.begin(), c.steps.end());
        EXPECT_FALSE(runSpeedTest(http, "http://speed", http.clock())) << c.name;
    }
}

} // namespace

namespace test {
namespace {

class SpeedTestRouteTest : public GatewayRouteTest {
protected:
    void serveAll() {
        upstream().on("/__down", [](const ReceivedRequest& r) {
            return FakeReply::json(r.target == "/__down?bytes=0" ? "" : std::string(200'000, 'x'));
        });
        upstream().on("/__up", FakeReply::json(""));
    }
};

const std::regex kFigures(R"(\{"down":\d+\.\d,"ping":\d+,"up":\d+\.\d\})");

TEST_F(SpeedTestRouteTest, ATestRunsAgainstTheService) {
    serveAll();
    const std::string answer = get("/v1/speedtest");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n")) << answer;
    EXPECT_TRUE(std::regex_match(bodyOf(answer), kFigures)) << answer;
    const auto seen = upstream().received();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[3].target, "/__down?bytes=40000000");
    EXPECT_EQ(seen[4].method, "POST");
    EXPECT_EQ(seen[4].body, std::string(kUploadBytes, '\0'));
}

TEST_F(SpeedTestRouteTest, FailuresAnswer502AndFreeTheNextTest) {
    upstream().on("/__down", FakeReply::json(""));
    upstream().on("/__up", FakeReply::json("", 500));
    EXPECT_EQ(get("/v1/speedtest"), expectedJson("502 Bad Gateway", R"({"error":"speedtest"})"));
    EXPECT_EQ(getFrom(unreachableServer(), "/v1/speedtest"),
              expectedJson("502 Bad Gateway", R"({"error":"speedtest"})"));
    serveAll();
    EXPECT_TRUE(get("/v1/speedtest").starts_with("HTTP/1.1 200 OK\r\n"));
}

TEST_F(SpeedTestRouteTest, ASecondTestWhileOneRunsIsTurnedAway) {
    std::promise<void> firstProbeArrived;
    std::promise<void> release;
    auto released = release.get_future().share();
    std::atomic<bool> first{true};
    upstream().on("/__down", [&, released](const ReceivedRequest& r) {
        if (first.exchange(false)) {
            firstProbeArrived.set_value();
            released.wait();
        }
        return FakeReply::json(r.target == "/__down?bytes=0" ? "" : "payload");
    });
    upstream().on("/__up", FakeReply::json(""));
    auto running = std::async(std::launch::async, [&] { return get("/v1/speedtest"); });
    firstProbeArrived.get_future().wait();
    EXPECT_EQ(get("/v1/speedtest"), expectedJson("429 Too Many Requests", R"({"busy":true})"));
    release.set_value();
    EXPECT_TRUE(running.get().starts_with("HTTP/1.1 200 OK\r\n"));
    EXPECT_TRUE(get("/v1/speedtest").starts_with("HTTP/1.1 200 OK\r\n"));
}

} // namespace
} // namespace test
} // namespace hubora
