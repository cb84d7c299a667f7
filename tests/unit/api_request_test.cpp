#include "server/api_request.h"
#include "server/head_reader.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <thread>

namespace hubora::test {
namespace {

struct Pair {
    net::Socket client;
    net::Connection server;
};

Pair connectPair() {
    auto listener = net::listenLoopback(0, 4);
    net::Socket client = connectTo(*net::localPort(*listener));
    return {std::move(client), net::connectionOf(std::move(*net::accept(*listener)))};
}

// The request as the connection would build it: the head read whole, then parsed. It borrows
// the connection it reads its body from.
ApiRequest receiveRequest(const net::Connection& server) {
    net::setTimeouts(server.socket, std::chrono::seconds(5), std::chrono::seconds(5));
    HeadRead read = readHead(server.socket, std::chrono::seconds(5), std::chrono::seconds(5));
    RequestHead head = parseRequestHead(read.bytes.substr(0, read.headSize));
    return ApiRequest(server, std::move(head), read.bytes.substr(read.headSize));
}

TEST(ApiRequestTest, MethodTestsAreRequestLinePrefixes) {
    auto c = connectPair();
    net::sendAll(c.client, "POSTAL /x?q=1 HTTP/1.1\r\n\r\n");
    ApiRequest req = receiveRequest(c.server);
    EXPECT_TRUE(req.isPost());
    EXPECT_FALSE(req.isGet());
    EXPECT_FALSE(req.isOptions());
    EXPECT_EQ(req.param("q"), "1");
    EXPECT_EQ(req.echoOrigin(), "*");
    EXPECT_TRUE(req.isLoopbackPeer());
}

TEST(ApiRequestTest, BodyLongerThanTheHeadIsReadInChunks) {
    auto c = connectPair();
    const std::string body(100000, 'x');
    net::sendAll(c.client,
                 "POST /v1/data HTTP/1.1\r\nContent-Length: 100000\r\n\r\n" + body.substr(0, 10));
    std::thread rest([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        net::sendAll(c.client, body.substr(10) + "trailing bytes nobody asked for");
    });
    ApiRequest req = receiveRequest(c.server);
    const Body got = req.readBody();
    rest.join();
    EXPECT_FALSE(got.refused);
    EXPECT_EQ(got.text(), body);
}

TEST(ApiRequestTest, BodyCases) {
    const struct {
        std::string request;
        bool closeAfter;
        bool refused;
        std::string_view text;
    } cases[] = {
        // The client declares more than it sends and leaves: what arrived is not the body.
        {"POST / HTTP/1.1\r\nContent-Length: 50\r\n\r\n{\"a\":1}", true, true, ""},
        {"POST / HTTP/1.1\r\nContent-Length: 5000\r\n\r\n", true, true, ""},
        {"POST / HTTP/1.1\r\nContent-Length: 8\r\n\r\n{\"a\":1}", true, true, ""},
        // Exactly the length, then gone: whole.
        {"POST / HTTP/1.1\r\nContent-Length: 7\r\n\r\n{\"a\":1}", true, false, "{\"a\":1}"},
        {"POST / HTTP/1.1\r\nContent-Length: 0\r\n\r\nxyz", false, false, ""},
        {"POST / HTTP/1.1\r\nContent-Length: 12a\r\n\r\nxyz", false, false, ""},
        {"POST / HTTP/1.1\r\n\r\nxyz", false, false, ""},
        // Ill-formed bytes become U+FFFD, even where that makes the text longer than announced.
        {"POST / HTTP/1.1\r\ncontent-length: +3\r\n\r\n\xFFz!", false, false, "\xEF\xBF\xBDz!"},
        {"POST / HTTP/1.1\r\nContent-Length: 8\r\n\r\na\xC3(\xE2\x82\xAC\xF0!", false, false,
         "a\xEF\xBF\xBD(\xE2\x82\xAC\xEF\xBF\xBD!"},
        // Long headers before it hide no Content-Length.
        {"POST / HTTP/1.1\r\nX: " + std::string(3000, 'p') + "\r\nContent-Length: 3\r\n\r\nabc",
         false, false, "abc"},
        // Over the cap: refused without reading.
        {"POST / HTTP/1.1\r\nContent-Length: 16777217\r\n\r\nabc", false, true, ""},
    };
    for (const auto& c : cases) {
        auto pair = connectPair();
        net::sendAll(pair.client, c.request);
        if (c.closeAfter)
            net::shutdownSend(pair.client);
        ApiRequest req = receiveRequest(pair.server);
        const Body got = req.readBody();
        EXPECT_EQ(got.refused, c.refused) << c.request.substr(0, 60);
        EXPECT_EQ(got.text(), c.text) << c.request.substr(0, 60);
    }
}

} // namespace
} // namespace hubora::test
