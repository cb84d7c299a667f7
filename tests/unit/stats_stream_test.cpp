#include "server/stats_stream.h"

#include "server/listener.h"
#include "support/fake_peer_user.h"
#include "support/test_server.h"
#include "support/ws_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace hubora {
namespace {

using namespace std::chrono_literals;
using test::WsClient;

const std::string kAccepted = "HTTP/1.1 101 Switching Protocols\r\n"
                              "Connection: Upgrade\r\n"
                              "Upgrade: websocket\r\n"
                              "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n\r\n";
const std::string kCloseFrame("\x88\x00", 2);

// Streams outlive a test (their threads end on their own), so each server lives for the run.
test::TestServer& freshServer(PoolLimits limits = {}) {
    return *new test::TestServer({}, limits);
}

// Waits for something the stream threads do on their own time.
bool eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 500; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

std::string textOf(const std::optional<test::WsFrame>& frame) {
    if (!frame)
        return "(none)";
    EXPECT_EQ(frame->first, 0x81); // final text frame
    EXPECT_FALSE(frame->masked);
    return frame->payload;
}

TEST(StatsStreamTest, AllowedPageGetsTheLatestTextAtOnceThenEveryPost) {
    auto& server = freshServer();
    StatsHub& hub = server.agent().server.stats;
    hub.publish(R"({"a":1})");
    // The page the agent serves, opening the stream as the browser does.
    WsClient page(server.port(),
                  test::upgradeRequest("Origin: http://localhost:" + std::to_string(server.port()) +
                                       "\r\nSec-Fetch-Dest: websocket\r\n"));
    EXPECT_EQ(page.readHead(), kAccepted);
    EXPECT_EQ(textOf(page.readFrame()), R"({"a":1})");

    const std::string big(70000, 'x'); // a 64-bit length field
    for (const std::string& text : {std::string(R"({"b":2})"), std::string(200, 'y'), big}) {
        hub.publish(text);
        EXPECT_EQ(textOf(page.readFrame()), text);
    }
}

TEST(StatsStreamTest, WithoutAnySnapshotTheFirstMessageIsTheFirstPost) {
    auto& server = freshServer();
    StatsHub& hub = server.agent().server.stats;
    WsClient page(server.port(), test::upgradeRequest());
    EXPECT_EQ(page.readHead(), kAccepted);
    ASSERT_TRUE(eventually([&] { return hub.subscriberCount() == 1; }));
    hub.publish("first");
    EXPECT_EQ(textOf(page.readFrame()), "first");
}

TEST(StatsStreamTest, RefusedPagesSeeTheStreamOpenAndCloseAtOnce) {
    auto& server = freshServer();
    server.agent().server.stats.publish("never sent to a refused page");
    const char* refused[] = {
        "Origin: https://evil.example\r\n",
        "Origin: null\r\n",
        "Origin: http://localhost.evil.example\r\n",
        "Host: rebound.example:8765\r\n", // in place of the loopback Host
        "Sec-Fetch-Site: cross-site\r\n",
        // Not plain text: never taken for an allowed origin, nor for no origin at all.
        "Origin: https://\xC3\xA9vil.example\r\n",
        "Origin: tauri://localhost\x01\r\n",
        // Another local web server's page.
        "Origin: http://127.0.0.1:5173\r\n",
        "Origin: http://localhost\r\n",
        // Only a WebSocket, or a client that is no browser, may open the stream.
        "Sec-Fetch-Dest: image\r\n",
        "Sec-Fetch-Dest: document\r\n",
        "Sec-Fetch-Dest: script\r\n",
        // A stream has no body to announce.
        "Transfer-Encoding: chunked\r\n",
    };
    for (const char* extra : refused) {
        std::string request = test::upgradeRequest(extra);
        if (std::string_view(extra).starts_with("Host:")) // replace the loopback Host
            request.replace(request.find("Host: 127.0.0.1\r\n"), 17, "");
        WsClient page(server.port(), request);
        EXPECT_EQ(page.readRest(), kAccepted + kCloseFrame) << extra;
    }
    EXPECT_EQ(server.agent().server.stats.subscriberCount(), 0u);
}

TEST(StatsStreamTest, MalformedOrHostileUpgradesAreClosedWithoutAnAnswer) {
    auto& server = freshServer();
    const std::string key = "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n";
    const std::string upgrade = "Upgrade: websocket\r\nConnection: Upgrade\r\n";
    const std::vector<std::string> requests = {
        "GET /v1/stats HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
        "GET /v1/stats HTTP/1.0\r\n" + upgrade + key + "Sec-WebSocket-Version: 13\r\n\r\n",
        "GET /v1/stats HTTP/1.1\r\n" + upgrade + key + "Sec-WebSocket-Version: 8\r\n\r\n",
        "GET /v1/stats HTTP/1.1\r\n" + upgrade + "Sec-WebSocket-Version: 13\r\n\r\n",
        "GET /v1/stats HTTP/1.1\r\nUpgrade: websocket\r\nConnection: keep-alive\r\n" + key +
            "Sec-WebSocket-Version: 13\r\n\r\n",
        "GET /v1/stats HTTP/1.1\r\n" + upgrade + key +
            "Sec-WebSocket-Version: 13\r\nbroken\r\n\r\n",
        "GET /v1/stats HTTP/1.1\r\n" + std::string(20000, 'a'), // never ends
        "GET /v1/stats HTTP/1.1\r\n" + upgrade + key +
            std::string("\0\0\0\xff", 4), // cut off, then gone
    };
    for (const std::string& request : requests) {
        net::Socket s = test::connectTo(server.port());
        net::sendAll(s, request);
        net::shutdownSend(s);
        EXPECT_EQ(test::readAll(s), "") << request.substr(0, 60);
    }
    EXPECT_EQ(server.agent().server.stats.subscriberCount(), 0u);
    EXPECT_TRUE(eventually([&] { return server.agent().server.streamSlots.inUse() == 0; }));
}

TEST(StatsStreamTest, PathsThatMerelyBeginWithStatsAreStreamsToo) {
    auto& server = freshServer();
    for (const char* path : {"/v1/stats?x=1", "/v1/statsmore"}) {
        std::string request = test::upgradeRequest();
        request.replace(4, 9, path);
        WsClient page(server.port(), request);
        EXPECT_EQ(page.readHead(), kAccepted) << path;
    }
}

TEST(StatsStreamTest, StreamsNeverHoldAListenerWorker) {
    auto& server = freshServer(PoolLimits{.base = 1, .max = 1, .timeouts = {}});
    std::vector<std::unique_ptr<WsClient>> pages;
    for (int i = 0; i < 3; ++i) {
        pages.push_back(std::make_unique<WsClient>(server.port(), test::upgradeRequest()));
        EXPECT_EQ(pages.back()->readHead(), kAccepted);
    }
    const std::string answer =
        test::exchange(server.port(), "GET /v1/nothing HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 404 Not Found\r\n")) << answer;
}

TEST(StatsStreamTest, AtMost64StreamsAtOnce) {
    auto& server = freshServer();
    StatsHub& hub = server.agent().server.stats;
    std::vector<std::unique_ptr<WsClient>> pages;
    for (std::size_t i = 0; i < StatsStreamSlots::kDefaultCapacity; ++i) {
        pages.push_back(std::make_unique<WsClient>(server.port(), test::upgradeRequest()));
        ASSERT_EQ(pages.back()->readHead(), kAccepted);
    }
    WsClient extra(server.port(), test::upgradeRequest());
    EXPECT_EQ(extra.readRest(), ""); // closed without an answer

    pages.front().reset(); // one page goes away; its slot frees once a send fails
    ASSERT_TRUE(eventually([&] {
        hub.publish("tick");
        return server.agent().server.streamSlots.inUse() < StatsStreamSlots::kDefaultCapacity;
    }));
    WsClient again(server.port(), test::upgradeRequest());
    EXPECT_EQ(again.readHead(), kAccepted);
}

TEST(StatsStreamTest, AVanishedPageEndsOnlyItsOwnStream) {
    auto& server = freshServer();
    StatsHub& hub = server.agent().server.stats;
    WsClient stays(server.port(), test::upgradeRequest());
    auto leaves = std::make_unique<WsClient>(server.port(), test::upgradeRequest());
    EXPECT_EQ(stays.readHead(), kAccepted);
    EXPECT_EQ(leaves->readHead(), kAccepted);
    ASSERT_TRUE(eventually([&] { return hub.subscriberCount() == 2; }));
    leaves.reset();
    int posted = 0;
    ASSERT_TRUE(eventually([&] {
        hub.publish(std::to_string(posted++));
        return hub.subscriberCount() == 1;
    }));
    for (int i = 0; i < posted; ++i)
        EXPECT_EQ(textOf(stays.readFrame()), std::to_string(i));
}

TEST(StatsStreamTest, APageThatNeverReadsNeitherBlocksThePublisherNorPilesUpTexts) {
    auto& server = freshServer();
    StatsHub& hub = server.agent().server.stats;
    WsClient stuck(server.port(), test::upgradeRequest());
    EXPECT_EQ(stuck.readHead(), kAccepted);
    ASSERT_TRUE(eventually([&] { return hub.subscriberCount() == 1; }));
    const std::string text(256 * 1024, 'z');
    // Far more than the socket buffers hold: the stream blocks in its send, its queue fills and
    // the hub lets go of it; publishing never waits.
    for (int i = 0; i < 200 && hub.subscriberCount() > 0; ++i)
        hub.publish(text);
    EXPECT_EQ(hub.subscriberCount(), 0u);
}

// A listener over a context of its own, whose streams have `sendWait` to be read; it lives for
// the run, as its workers do.
struct ShortWaitServer {
    explicit ShortWaitServer(std::chrono::milliseconds sendWait)
        : context{.originRules = {},
                  .assets = {},
                  .stats = hub,
                  .peers = peers,
                  .streamSlots = StatsStreamSlots(1, sendWait)} {
        net::startup();
        auto listener = net::listenLoopback(0, 16);
        port = *net::localPort(*listener);
        startListener(std::move(*listener), context);
    }
    StatsHub hub;
    test::FakePeerUser peers;
    ServerContext context;
    std::uint16_t port = 0;
};

TEST(StatsStreamTest, APageThatStopsReadingLosesItsSlotAndTheNextPageGetsIt) {
    auto& server = *new ShortWaitServer(500ms);
    WsClient stuck(server.port, test::upgradeRequest());
    ASSERT_EQ(stuck.readHead(), kAccepted);
    ASSERT_TRUE(eventually([&] { return server.hub.subscriberCount() == 1; }));
    WsClient refused(server.port, test::upgradeRequest());
    EXPECT_EQ(refused.readRest(), ""); // the only slot is taken
    // Its texts fit the socket's buffers easily: no send ever fails, yet the slot comes free.
    ASSERT_TRUE(eventually([&] {
        server.hub.publish("tick");
        return server.context.streamSlots.inUse() == 0;
    }));

    // A page that reads (and so answers the pings) keeps its slot through many waits.
    WsClient reading(server.port, test::upgradeRequest());
    ASSERT_EQ(reading.readHead(), kAccepted);
    EXPECT_EQ(textOf(reading.readFrame()), "tick"); // the latest, at once
    for (int i = 0; i < 15; ++i) {
        server.hub.publish(std::to_string(i));
        EXPECT_EQ(textOf(reading.readFrame()), std::to_string(i));
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(server.context.streamSlots.inUse(), 1u);
}

TEST(StatsStreamTest, APageThatClosesItsSideEndsItsStreamAtTheNextText) {
    auto& server = *new ShortWaitServer(std::chrono::minutes(1));
    WsClient page(server.port, test::upgradeRequest());
    ASSERT_EQ(page.readHead(), kAccepted);
    ASSERT_TRUE(eventually([&] { return server.hub.subscriberCount() == 1; }));
    const char closing[] = {'\x88', '\x80', 1, 2, 3, 4}; // masked, empty
    net::sendAll(page.socket(), std::string_view(closing, sizeof closing));
    ASSERT_TRUE(eventually([&] {
        server.hub.publish("tick");
        return server.context.streamSlots.inUse() == 0;
    }));
}

} // namespace
} // namespace hubora
