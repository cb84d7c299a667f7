// Requests from processes of other users of the computer: the API and the statistics stream
// refuse them; the page's own files are served to everyone without asking who is calling.
#include "platform/peer_user.h"

#include "support/test_server.h"
#include "support/ws_client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace hubora::test {
namespace {

const Asset kAssets[] = {
    {"assets/app-1.js", "export{}"},
    {"index.html", "<!doctype html>"},
};

// Servers live for the run: stream threads end on their own time.
TestServer& serverFor(bool sameUser) {
    auto* server = new TestServer(kAssets);
    server->peerUser().setSameUser(sameUser);
    return *server;
}

TestServer& otherUsersServer() {
    static TestServer& server = serverFor(false);
    return server;
}

TestServer& ownUsersServer() {
    static TestServer& server = serverFor(true);
    return server;
}

const std::string kUserRefusal = rawJsonAnswer("403 Forbidden", R"({"error":"user"})");

TEST(PeerUserTest, EveryApiRequestOfAnotherUserIsRefusedBeforeItsRoute) {
    TestServer& server = otherUsersServer();
    sharedLauncher().reset();
    const std::string ownOrigin = "Origin: http://localhost:" + std::to_string(server.port());
    const std::vector<std::string> requests = {
        simpleRequest("GET", "/v1/data"),
        simpleRequest("GET", "/v1/launch?path=/bin/true"),
        simpleRequest("POST", "/v1/quit"),
        simpleRequest("GET", "/v1/nothing"),
        // The page's own origin and a browser's preflight are no way around it.
        "GET /v1/agent HTTP/1.1\r\nHost: 127.0.0.1\r\n" + ownOrigin + "\r\n\r\n",
        "OPTIONS /v1/data HTTP/1.1\r\n" + ownOrigin +
            "\r\nAccess-Control-Request-Method: POST\r\n\r\n",
        "POST /v1/data HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}",
    };
    for (const std::string& request : requests)
        EXPECT_EQ(exchange(server.port(), request), kUserRefusal) << request;
    EXPECT_TRUE(sharedLauncher().started().empty());
    EXPECT_FALSE(std::filesystem::exists(server.dataDir().file("data.json")));
}

TEST(PeerUserTest, HostAndOriginRefusalsComeFirst) {
    TestServer& server = otherUsersServer();
    EXPECT_EQ(exchange(server.port(), "GET /v1/agent HTTP/1.1\r\nHost: rebound.example\r\n\r\n"),
              rawJsonAnswer("403 Forbidden", R"({"error":"host"})"));
    EXPECT_EQ(
        exchange(server.port(), "GET /v1/agent HTTP/1.1\r\nOrigin: https://evil.example\r\n\r\n"),
        rawJsonAnswer("403 Forbidden", R"({"error":"origin"})"));
}

TEST(PeerUserTest, ThePagesOwnFilesAreServedToEveryoneWithoutAsking) {
    TestServer& other = otherUsersServer();
    const int asked = other.peerUser().asked();
    for (std::string_view path : {"/", "/assets/app-1.js", "/v1", "/settings"}) {
        const std::string request = simpleRequest("GET", path);
        const std::string answer = exchange(other.port(), request);
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n")) << path;
        EXPECT_EQ(answer, exchange(ownUsersServer().port(), request)) << path;
    }
    EXPECT_EQ(other.peerUser().asked(), asked);
}

TEST(PeerUserTest, TheOwnUsersRequestsAreAskedAboutOnceAndAnswered) {
    TestServer& server = ownUsersServer();
    const int asked = server.peerUser().asked();
    const std::string answer = exchange(server.port(), simpleRequest("GET", "/v1/agent"));
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n")) << answer;
    EXPECT_EQ(server.peerUser().asked(), asked + 1);
}

TEST(PeerUserTest, AnotherUsersStatisticsStreamOpensAndClosesWithoutAMessage) {
    TestServer& server = otherUsersServer();
    server.agent().server.stats.publish(R"({"cpu":1})");
    WsClient page(server.port(), upgradeRequest());
    EXPECT_EQ(page.readRest(), "HTTP/1.1 101 Switching Protocols\r\n"
                               "Connection: Upgrade\r\n"
                               "Upgrade: websocket\r\n"
                               "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n\r\n" +
                                   std::string("\x88\x00", 2));
    EXPECT_EQ(server.agent().server.stats.subscriberCount(), 0u);

    // The same stream for the agent's own user gets the figures.
    WsClient own(ownUsersServer().port(), upgradeRequest());
    ownUsersServer().agent().server.stats.publish(R"({"cpu":2})");
    own.readHead();
    const auto frame = own.readFrame();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->payload, R"({"cpu":2})");
}

} // namespace
} // namespace hubora::test
