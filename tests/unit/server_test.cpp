// The real listener on a free port, driven with raw sockets.
#include "core/paths.h"
#include "gateway/encode_component.h"
#include "platform/files.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace hubora::test {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

std::string jsonAnswer(std::string_view status, std::string_view origin, std::string_view body) {
    return "HTTP/1.1 " + std::string(status) +
           "\r\nContent-Type: application/json; charset=utf-8\r\nAccess-Control-Allow-Origin: " +
           std::string(origin) + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + std::string(body);
}

const std::string kNotFound = jsonAnswer("404 Not Found", "*", R"({"error":"not found"})");

std::string get(std::string_view path, std::string_view headers = "") {
    return exchange(sharedServer().port(), "GET " + std::string(path) + " HTTP/1.1\r\nHost: " +
                                               "127.0.0.1\r\n" + std::string(headers) + "\r\n");
}

TEST(ServerTest, UnknownRoutesGetTheFallbackByteForByte) {
    for (std::string_view path : {"/v1/agent/", "/v1/agent/x", "/v1/APPS", "/v1/nothing", "/v1/"})
        EXPECT_EQ(get(path), kNotFound) << path;
    EXPECT_EQ(exchange(sharedServer().port(), "POST / HTTP/1.1\r\n\r\n"), kNotFound);
    EXPECT_EQ(exchange(sharedServer().port(), "PUT /v1/nothing HTTP/1.1\r\n\r\n"), kNotFound);
}

TEST(ServerTest, PrefixRoutesCheckTheirCategoryFirst) {
    const std::string category = jsonAnswer("404 Not Found", "*", R"({"error":"category"})");
    for (std::string_view path :
         {"/v1/naver/", "/v1/naver/NEWS", "/v1/naver/news/", "/v1/kakao/news", "/v1/kakao/"})
        EXPECT_EQ(get(path), category) << path;
    EXPECT_EQ(get("/v1/naver/news?query=x"),
              jsonAnswer("400 Bad Request", "*", R"({"error":"query/cid/csec"})"));
    EXPECT_EQ(get("/v1/kakao/book"),
              jsonAnswer("400 Bad Request", "*", R"({"error":"query/key"})"));
}

// The agent's own page, as the browser names it when the agent serves it.
std::string ownOrigin(std::string_view spelling = "http://127.0.0.1") {
    return std::string(spelling) + ":" + std::to_string(sharedServer().port());
}

TEST(ServerTest, OriginsAreEchoedOrRefused) {
    const std::string own = ownOrigin("HTTP://LOCALHOST");
    EXPECT_EQ(get("/v1/x", "Origin: " + own + "\r\n"),
              jsonAnswer("404 Not Found", own, R"({"error":"not found"})"));
    const std::string refused = jsonAnswer("403 Forbidden", "*", R"({"error":"origin"})");
    for (std::string_view origin : {"null", "http://localhost.evil.com", "https://evil.example"}) {
        EXPECT_EQ(get("/v1/x", "Origin: " + std::string(origin) + "\r\n"), refused) << origin;
        EXPECT_EQ(exchange(sharedServer().port(),
                           "OPTIONS /v1/x HTTP/1.1\r\nOrigin: " + std::string(origin) + "\r\n\r\n"),
                  refused)
            << origin;
    }
}

TEST(ServerTest, PreflightBytes) {
    EXPECT_EQ(exchange(sharedServer().port(),
                       "OPTIONS /anything HTTP/1.1\r\nOrigin: https://www.hubora.app\r\n\r\n"),
              "HTTP/1.1 204 No Content\r\n"
              "Access-Control-Allow-Origin: https://www.hubora.app\r\n"
              "Access-Control-Allow-Methods: GET, POST, OPTIONS\r\n"
              "Access-Control-Allow-Headers: Content-Type, If-Match, If-None-Match\r\n"
              "Access-Control-Max-Age: 86400\r\n"
              "Content-Length: 0\r\n"
              "Connection: close\r\n\r\n");
}

TEST(ServerTest, ForeignHostAndCrossSiteRequestsAreRefused) {
    EXPECT_EQ(exchange(sharedServer().port(), "GET / HTTP/1.1\r\nHost: attacker.example\r\n\r\n"),
              jsonAnswer("403 Forbidden", "*", R"({"error":"host"})"));
    EXPECT_EQ(get("/v1/kill", "Sec-Fetch-Site: cross-site\r\n"),
              jsonAnswer("403 Forbidden", "*", R"({"error":"origin"})"));
    // Headers after the head are body bytes, never headers.
    EXPECT_EQ(exchange(sharedServer().port(),
                       "GET /v1/x HTTP/1.1\r\n\r\nOrigin: https://evil.example\r\n"),
              kNotFound);
}

// A page of another local web server (another user's, a development server, a squatter on a
// port) is just another site, for requests and their preflights alike.
TEST(ServerTest, OnlyTheAgentsOwnLocalOriginIsAllowed) {
    const std::uint16_t port = sharedServer().port();
    const std::string refused = jsonAnswer("403 Forbidden", "*", R"({"error":"origin"})");
    for (const std::string& origin :
         {"http://127.0.0.1:" + std::to_string(port + 1), "http://localhost:5173"s,
          "http://localhost"s, "https://127.0.0.1"s,
          "HTTP://LOCALHOST:" + std::to_string(port - 1)}) {
        EXPECT_EQ(get("/v1/data", "Origin: " + origin + "\r\n"), refused) << origin;
        EXPECT_EQ(
            test::exchange(port, "OPTIONS /v1/data HTTP/1.1\r\nOrigin: " + origin + "\r\n\r\n"),
            refused)
            << origin;
    }
    for (const std::string& origin :
         {ownOrigin(), ownOrigin("http://localhost"), ownOrigin("HTTPS://LocalHost")}) {
        EXPECT_EQ(get("/v1/x", "Origin: " + origin + "\r\n"),
                  jsonAnswer("404 Not Found", origin, R"({"error":"not found"})"));
        EXPECT_TRUE(
            test::exchange(port, "OPTIONS /v1/data HTTP/1.1\r\nOrigin: " + origin + "\r\n\r\n")
                .starts_with("HTTP/1.1 204 No Content\r\nAccess-Control-Allow-Origin: " + origin +
                             "\r\n"))
            << origin;
    }
}

// What a browser loads as an image, a document, a frame, a script or a style, whoever named the
// address (another site, or content the page itself shows), never reaches an action; the
// routes that serve pictures still answer images.
TEST(ServerTest, BrowserLoadsOtherThanFetchReachOnlyPictures) {
    const std::string refused = jsonAnswer("403 Forbidden", "*", R"({"error":"origin"})");
    const struct {
        std::string_view target, dest;
        std::string answer;
    } cases[] = {
        {"/v1/launch?path=/x", "image", refused},
        {"/v1/launch?path=/x", "document", refused},
        {"/v1/launch?path=/x", "websocket", refused},
        {"/v1/data", "iframe", refused},
        {"/v1/kill?pid=1", "script", refused},
        {"/v1/power?cmd=shutdown", "style", refused},
        {"/v1/appicon?path=", "document", refused},
        {"/v1/naver/news", "image", refused},
        {"/v1/appicon?path=", "image", jsonAnswer("404 Not Found", "*", R"({"error":"icon"})")},
        {"/v1/favicon", "image", jsonAnswer("404 Not Found", "*", R"({"error":"icon"})")},
        {"/v1/wallpaper", "image", jsonAnswer("404 Not Found", "*", R"({"error":"wallpaper"})")},
        {"/v1/background", "image", jsonAnswer("404 Not Found", "*", R"({"error":"background"})")},
        // The page's own fetches.
        {"/v1/launch", "empty", jsonAnswer("400 Bad Request", "*", R"({"error":"path"})")},
        {"/v1/nothing", "image", kNotFound},
    };
    for (const auto& c : cases)
        EXPECT_EQ(get(c.target, "Sec-Fetch-Site: same-origin\r\nSec-Fetch-Dest: " +
                                    std::string(c.dest) + "\r\n"),
                  c.answer)
            << c.target << " as " << c.dest;
}

// The agent's own page shows a feed whose picture names a program to launch.
TEST(ServerTest, AnImageOnTheAgentsOwnPageLaunchesNothing) {
    sharedServer().launcher().reset();
    const auto dir = freshTempDir();
    for (std::string_view name : {"report.pdf", "tool.exe"}) {
        writeFile(dir / name, "x");
        EXPECT_EQ(get("/v1/launch?path=" + encodeComponent(pathToUtf8(dir / name)),
                      "Sec-Fetch-Site: same-origin\r\nSec-Fetch-Mode: no-cors\r\n"
                      "Sec-Fetch-Dest: image\r\nReferer: " +
                          ownOrigin() + "/\r\n"),
                  jsonAnswer("403 Forbidden", "*", R"({"error":"origin"})"));
    }
    EXPECT_TRUE(sharedServer().launcher().opened().empty());
    EXPECT_TRUE(sharedServer().launcher().started().empty());
}

// A body must have one reading: chunked, or two lengths, could mean one thing here and another
// to whatever stands between.
TEST(ServerTest, BodiesWithoutOnePlainLengthAreRefusedBeforeAnyRoute) {
    const std::uint16_t port = sharedServer().port();
    const std::string stored = R"({"kept":1})";
    ASSERT_EQ(bodyOf(test::exchange(port, "POST /v1/data HTTP/1.1\r\nContent-Length: " +
                                              std::to_string(stored.size()) + "\r\n\r\n" + stored)),
              R"({"ok":true})");
    const std::string refused = jsonAnswer("400 Bad Request", "*", R"({"error":"body"})");
    const std::string doc = R"({"owned":true})";
    const std::string length = std::to_string(doc.size());
    for (const std::string& fields :
         {std::string("Transfer-Encoding: chunked\r\n"),
          "Transfer-Encoding: chunked\r\nContent-Length: " + length + "\r\n",
          "Content-Length: " + length + "\r\nTransfer-Encoding: identity\r\n",
          "Content-Length: " + length + "\r\nContent-Length: 5\r\n",
          "Content-Length: 5\r\nContent-Length: " + length + "\r\n"}) {
        const std::string chunked = "e\r\n" + doc + "\r\n0\r\n\r\n";
        const std::string body = fields.find("chunked") != std::string::npos ? chunked : doc;
        EXPECT_EQ(test::exchange(port, "POST /v1/data HTTP/1.1\r\nHost: 127.0.0.1\r\n" + fields +
                                           "\r\n" + body),
                  refused)
            << fields;
        EXPECT_EQ(
            test::exchange(port, "POST /v1/gemini?key=k HTTP/1.1\r\n" + fields + "\r\n" + body),
            refused)
            << fields;
    }
    EXPECT_EQ(bodyOf(get("/v1/data")), stored);
    // The same length twice is still one length.
    EXPECT_EQ(bodyOf(test::exchange(port, "POST /v1/data HTTP/1.1\r\nContent-Length: " + length +
                                              "\r\ncontent-length: " + length + "\r\n\r\n" + doc)),
              R"({"ok":true})");
    EXPECT_EQ(bodyOf(get("/v1/data")), doc);
}

// A client that announces more than it sends and then stops: what came is never taken for the
// whole, even when it happens to be a valid document.
TEST(ServerTest, ABodyCutShortIsRefusedByItsRoute) {
    const std::uint16_t port = sharedServer().port();
    const std::string stored = R"({"kept":2})";
    ASSERT_EQ(bodyOf(test::exchange(port, "POST /v1/data HTTP/1.1\r\nContent-Length: " +
                                              std::to_string(stored.size()) + "\r\n\r\n" + stored)),
              R"({"ok":true})");
    const std::string part = R"({"name":"someone else","todo":[]})";
    for (const std::string_view target : {"/v1/data", "/v1/gemini?key=k"}) {
        net::Socket s = connectTo(port);
        net::sendAll(s, "POST " + std::string(target) +
                            " HTTP/1.1\r\nContent-Length: 5000\r\n\r\n" + part);
        net::shutdownSend(s);
        EXPECT_EQ(readAll(s), target == "/v1/data"
                                  ? jsonAnswer("200 OK", "*", R"({"ok":false})")
                                  : jsonAnswer("400 Bad Request", "*", R"({"error":"body"})"))
            << target;
    }
    EXPECT_EQ(bodyOf(get("/v1/data")), stored);
}

TEST(ServerTest, WithoutEmbeddedFilesPagesAreNotFound) {
    EXPECT_EQ(get("/"), jsonAnswer("404 Not Found", "*", R"({"error":"notfound"})"));
    EXPECT_EQ(get("/v1"), jsonAnswer("404 Not Found", "*", R"({"error":"notfound"})"));
}

TEST(ServerTest, OnlyTheFirstOfPipelinedRequestsIsAnswered) {
    EXPECT_EQ(
        exchange(sharedServer().port(),
                 "GET /v1/a HTTP/1.1\r\n\r\nGET /v1/b HTTP/1.1\r\n\r\nGET / HTTP/1.1\r\n\r\n"),
        kNotFound);
}

// However long the request line, every header of the head takes part in the decision.
TEST(ServerTest, LongRequestLinesHideNoHeader) {
    const std::string pad = "/v1/data?pad=" + std::string(2100, 'A');
    const std::string refusedOrigin = jsonAnswer("403 Forbidden", "*", R"({"error":"origin"})");
    const struct {
        std::string headers, answer;
    } cases[] = {
        {"Host: rebind.example:8765\r\n", jsonAnswer("403 Forbidden", "*", R"({"error":"host"})")},
        {"Host: 127.0.0.1\r\nOrigin: https://evil.example\r\n", refusedOrigin},
        {"Host: 127.0.0.1\r\nSec-Fetch-Site: cross-site\r\n", refusedOrigin},
        {"Host: 127.0.0.1\r\nOrigin: " + ownOrigin() + "\r\n",
         jsonAnswer("404 Not Found", ownOrigin(), R"({"error":"not found"})")},
    };
    for (const auto& c : cases) {
        const std::string path =
            c.answer.find("404") != std::string::npos ? "/v1/x?pad=" + pad : pad;
        EXPECT_EQ(
            exchange(sharedServer().port(), "GET " + path + " HTTP/1.1\r\n" + c.headers + "\r\n"),
            c.answer)
            << c.headers;
    }
}

TEST(ServerTest, HeadsOver16KiBAreRefusedWhole) {
    const std::string head431 =
        jsonAnswer("431 Request Header Fields Too Large", "*", R"({"error":"head"})");
    EXPECT_EQ(exchange(sharedServer().port(), std::string(40000, 'A')), head431);
    EXPECT_EQ(get("/v1/x", "X-Pad: " + std::string(16400, 'p') + "\r\n"), head431);
    // Just under the bound is an ordinary request.
    EXPECT_EQ(get("/v1/x", "X-Pad: " + std::string(16000, 'p') + "\r\n"), kNotFound);
}

TEST(ServerTest, AHeadSplitAcrossWritesIsDecidedOnlyWhenWhole) {
    net::Socket s = connectTo(sharedServer().port());
    net::sendAll(s, "GET /v1/naver/ne");
    std::this_thread::sleep_for(300ms);
    net::sendAll(s, "ws HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    std::this_thread::sleep_for(300ms);
    net::sendAll(s, "Origin: null\r\n\r\n");
    EXPECT_EQ(readAll(s), jsonAnswer("403 Forbidden", "*", R"({"error":"origin"})"));
}

TEST(ServerTest, MalformedAndEmptyRequestsAreAnsweredAndSurvived) {
    {
        // A head cut short by the peer is taken as it stands.
        net::Socket s = connectTo(sharedServer().port());
        net::sendAll(s, std::string("\x00\xff\xfe\r\n\x01\x02", 7));
        net::shutdownSend(s);
        EXPECT_EQ(readAll(s), kNotFound);
    }
    {
        // Connects, says nothing, leaves.
        net::Socket s = connectTo(sharedServer().port());
    }
    {
        net::Socket s = connectTo(sharedServer().port());
        net::shutdownSend(s);
        EXPECT_EQ(readAll(s), kNotFound);
    }
    EXPECT_EQ(get("/v1/x"), kNotFound);
}

TEST(ServerTest, IdleConnectionsDoNotHoldUpOthers) {
    std::vector<net::Socket> idle;
    for (int i = 0; i < 40; ++i)
        idle.push_back(connectTo(sharedServer().port()));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(get("/v1/x"), kNotFound);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST(ServerTest, ConcurrentClientsAreAllAnswered) {
    std::vector<std::thread> clients;
    std::atomic<int> good{0};
    for (int i = 0; i < 16; ++i)
        clients.emplace_back([&] {
            for (int k = 0; k < 20; ++k)
                good += get("/v1/x") == kNotFound;
        });
    for (auto& c : clients)
        c.join();
    EXPECT_EQ(good.load(), 16 * 20);
}

} // namespace
} // namespace hubora::test

namespace hubora::test {
namespace {

TEST(ServerTimeoutTest, SilentAndStalledClientsEndTheirOwnConnection) {
    PoolLimits limits;
    limits.base = 1;
    limits.timeouts = {.head = 200ms, .body = 200ms, .send = 200ms};
    static auto* server = new TestServer({}, limits);
    {
        // Says nothing: closed without an answer once the head wait is over.
        net::Socket silent = connectTo(server->port());
        EXPECT_EQ(readAll(silent, 10s), "");
    }
    {
        // A head that trickles in never stretches the head wait, and is never decided on the
        // part that came: closed without an answer.
        net::Socket trickling = connectTo(server->port());
        const auto start = std::chrono::steady_clock::now();
        std::thread writer([&] {
            for (char c : std::string("GET /v1/x HTTP/1.1\r\nX: 1234567890"))
                if (!net::sendAll(trickling, std::string(1, c)))
                    return;
                else
                    std::this_thread::sleep_for(30ms);
        });
        EXPECT_EQ(readAll(trickling, 10s), "");
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
        writer.join();
    }
    {
        // A body that trickles in is cut off when its time is up, however steadily it comes,
        // and the request is still answered.
        net::Socket trickling = connectTo(server->port());
        net::sendAll(trickling, "POST /v1/data HTTP/1.1\r\nContent-Length: 100000\r\n\r\n");
        std::atomic<bool> answered{false};
        std::thread writer([&] {
            for (int i = 0; i < 200 && !answered; ++i) {
                net::sendAll(trickling, "x");
                std::this_thread::sleep_for(20ms);
            }
        });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(bodyOf(readAll(trickling, 10s)), R"({"ok":false})");
        answered = true;
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
        writer.join();
    }
    {
        // A client that goes on sending after its answer, slowly enough that no read waits long,
        // is closed once the drain's time is up.
        net::Socket flooding = connectTo(server->port());
        net::sendAll(flooding, "GET /v1/x HTTP/1.1\r\n\r\n" + std::string(1000, 'z'));
        std::atomic<bool> closed{false};
        std::thread writer([&] {
            const std::string junk(16, 'z');
            while (!closed && net::sendAll(flooding, junk))
                std::this_thread::sleep_for(10ms);
        });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(bodyOf(readAll(flooding, 20s)), R"({"error":"not found"})");
        closed = true;
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
        writer.join();
    }
    {
        // A body that stops arriving ends the read; the request is still answered.
        net::Socket stalled = connectTo(server->port());
        net::sendAll(stalled, "POST /v1/data HTTP/1.1\r\nContent-Length: 100\r\n\r\n{\"a\"");
        EXPECT_EQ(bodyOf(readAll(stalled, 10s)), R"({"ok":false})");
    }
    EXPECT_EQ(bodyOf(exchange(server->port(), "GET /v1/x HTTP/1.1\r\n\r\n")),
              R"({"error":"not found"})");
}

} // namespace
} // namespace hubora::test

namespace hubora::test {
namespace {

// More silent clients than the pool has workers, with a head time-out longer than any test:
// if they held workers, the requests below would wait for it.
TEST(ServerWaitingRoomTest, SilentClientsBeyondThePoolsBoundDoNotStallOthers) {
    PoolLimits limits;
    limits.base = 1;
    limits.max = 2;
    limits.timeouts.head = 120s;
    static auto* server = new TestServer({}, limits);
    std::vector<net::Socket> silent;
    for (int i = 0; i < 12; ++i)
        silent.push_back(connectTo(server->port()));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bodyOf(exchange(server->port(), "GET /v1/x HTTP/1.1\r\n\r\n")),
                  R"({"error":"not found"})");
    // A client that speaks late is answered from the waiting room.
    net::sendAll(silent.front(), "GET /v1/x HTTP/1.1\r\n\r\n");
    EXPECT_EQ(bodyOf(readAll(silent.front())), R"({"error":"not found"})");
}

// With the one worker idle and none to spare, a late speaker is still served.
TEST(ServerWaitingRoomTest, ALateSpeakerIsServedWhenThePoolIsAtItsBound) {
    PoolLimits limits;
    limits.base = 1;
    limits.max = 1;
    limits.headGrace = 0ms;
    limits.timeouts.head = 120s;
    static auto* server = new TestServer({}, limits);
    for (int i = 0; i < 2; ++i) {
        net::Socket late = connectTo(server->port());
        std::this_thread::sleep_for(50ms); // past the grace: the connection is in the room
        net::sendAll(late, "GET /v1/x HTTP/1.1\r\n\r\n");
        EXPECT_EQ(bodyOf(readAll(late)), R"({"error":"not found"})");
    }
}

TEST(ServerWaitingRoomTest, AFullRoomClosesSilentNewcomersAtOnce) {
    PoolLimits limits;
    limits.base = 1;
    limits.waitingRoom = 0;
    limits.timeouts.head = 120s;
    static auto* server = new TestServer({}, limits);
    net::Socket silent = connectTo(server->port());
    EXPECT_EQ(readAll(silent), "");
    EXPECT_EQ(bodyOf(exchange(server->port(), "GET /v1/x HTTP/1.1\r\n\r\n")),
              R"({"error":"not found"})");
}

} // namespace
} // namespace hubora::test
