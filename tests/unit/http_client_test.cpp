// The platform's real HTTP client against the in-process fake upstream: libcurl natively, WinHTTP
// under Wine. Deadlines are short so stalls cost a fraction of a second.
#include "gateway/upstream_body.h"
#include "platform/http_client.h"
#include "platform/net.h"
#include "support/fake_upstream.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

using namespace std::chrono_literals;
using Kind = UpstreamResult::Kind;

class HttpClientTest : public ::testing::Test {
protected:
    UpstreamResult get(std::string_view path, std::vector<HttpHeader> headers = {},
                       std::chrono::milliseconds timeout = 60s) {
        OutboundRequest request;
        request.url = upstream.base() + std::string(path);
        request.headers = std::move(headers);
        request.timeout = timeout;
        return http->send(request);
    }

    FakeUpstream upstream;
    // The fake stands in for an outside server, so it is exempted like a test exempts it.
    ConnectPolicy policy{{{parseIpAddress("127.0.0.1"), upstream.port()}}};
    std::unique_ptr<HttpClient> http = createSystemHttpClient(policy);
};

TEST_F(HttpClientTest, SuccessCarriesStatusHeadersAndBody) {
    FakeReply reply = FakeReply::json(R"({"a":1})");
    reply.status = 201;
    reply.headers.push_back({"X-Thing", "value"});
    upstream.on("/ok", reply);
    auto result = get("/ok?x=1");
    ASSERT_EQ(result.kind, Kind::Success) << result.failure;
    EXPECT_EQ(result.status, 201);
    EXPECT_EQ(result.header("x-THING").value_or(""), "value");
    EXPECT_EQ(readText(result).value_or("?"), R"({"a":1})");
    EXPECT_EQ(upstream.received().at(0).target, "/ok?x=1");
}

TEST_F(HttpClientTest, StatusFailuresKeepTheirBodyReadable) {
    upstream.on("/denied", FakeReply::json(R"({"errorMessage":"bad key"})", 401));
    auto result = get("/denied");
    ASSERT_EQ(result.kind, Kind::StatusFailure);
    EXPECT_EQ(result.status, 401);
    EXPECT_EQ(readText(result).value_or("?"), R"({"errorMessage":"bad key"})");
    EXPECT_EQ(get("/missing").kind, Kind::StatusFailure);
}

TEST_F(HttpClientTest, DefaultHeadersAreSentUnlessTheRequestSetsThem) {
    upstream.on("/h", FakeReply::json("{}"));
    get("/h");
    get("/h", {{"accept", "application/json"},
               {"User-Agent", "Mozilla/5.0"},
               {"Accept-Encoding", "gzip"},
               {"X-Naver-Client-Id", "id"}});
    const auto seen = upstream.received();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].header("accept"), "*/*");
    EXPECT_EQ(seen[0].header("accept-encoding"), "gzip");
    EXPECT_EQ(seen[0].header("user-agent"), std::string(kDefaultUserAgent));
    EXPECT_EQ(seen[1].header("accept"), "application/json");
    EXPECT_EQ(seen[1].header("user-agent"), "Mozilla/5.0");
    EXPECT_EQ(seen[1].header("x-naver-client-id"), "id");
    for (const char* name : {"accept", "accept-encoding", "user-agent"})
        EXPECT_EQ(seen[1].headerCount(name), 1u) << name;
}

TEST_F(HttpClientTest, PostSendsTheBodyByteForByte) {
    upstream.on("/post", FakeReply::json("{}"));
    std::string body = "{\"contents\":[{\"parts\":[{\"text\":\"\xEC\x95\x88\xEB\x85\x95\"}]}]}";
    body += std::string(200000, 'x');
    OutboundRequest request;
    request.method = OutboundRequest::Method::Post;
    request.url = upstream.base() + "/post";
    request.headers = {{"Content-Type", "application/json"}};
    request.body = body;
    ASSERT_EQ(http->send(request).kind, Kind::Success);
    const auto seen = upstream.received().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, body);
    EXPECT_EQ(seen.header("content-type"), "application/json");
    EXPECT_EQ(seen.headerCount("content-type"), 1u);
    EXPECT_FALSE(seen.header("expect"));
}

TEST_F(HttpClientTest, GzipBodiesAreDecodedAndCountedDecoded) {
    const std::string plain = "<rss>" + std::string(1000000, 'a') + "</rss>";
    upstream.on("/gzip", FakeReply::gzipped(plain));
    upstream.on("/xgzip", FakeReply::gzipped("hello", "x-gzip"));
    auto whole = get("/gzip");
    EXPECT_EQ(readText(whole).value_or("?"), plain);
    auto capped = get("/gzip");
    EXPECT_EQ(readCapped(capped, 600000), plain.substr(0, 600000));
    auto x = get("/xgzip");
    EXPECT_EQ(readText(x).value_or("?"), "hello");
}

TEST_F(HttpClientTest, OtherCodingsAndBrokenGzipAreNotDecoded) {
    FakeReply deflate;
    deflate.headers = {{"Content-Encoding", "deflate"}};
    deflate.body = "raw bytes";
    upstream.on("/deflate", deflate);
    FakeReply broken = FakeReply::gzipped("whatever");
    broken.body[12] ^= 0x55;
    broken.body.resize(broken.body.size() - 4);
    upstream.on("/broken", broken);
    auto d = get("/deflate");
    EXPECT_EQ(readText(d).value_or("?"), "raw bytes");
    auto b = get("/broken");
    EXPECT_FALSE(readText(b));
}

TEST_F(HttpClientTest, AGzipBombStopsAtTheCaps) {
    upstream.on("/bomb", FakeReply::gzipped(std::string(16 * 1024 * 1024, '\0')));
    auto text = get("/bomb");
    EXPECT_FALSE(readText(text));
    auto capped = get("/bomb");
    EXPECT_EQ(readCapped(capped, 400000).size(), 400000u);
    auto json = get("/bomb");
    EXPECT_FALSE(readJson(json));
}

TEST_F(HttpClientTest, AnAnswerNestedDeeperThanSixtyFourLevelsIsNoDocument) {
    const auto nested = [](std::size_t depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    upstream.on("/deep", FakeReply::json(nested(1'000'000)));
    upstream.on("/limit", FakeReply::json(nested(64)));
    auto deep = get("/deep");
    EXPECT_FALSE(readJson(deep));
    auto limit = get("/limit");
    EXPECT_TRUE(readJson(limit));
}

TEST_F(HttpClientTest, TextIsCappedAtTenMebibytes) {
    upstream.on("/exact", FakeReply::json(std::string(kTextCap, 'a')));
    upstream.on("/over", FakeReply::json(std::string(kTextCap + 1, 'a')));
    auto exact = get("/exact");
    EXPECT_EQ(readText(exact).value_or("").size(), kTextCap);
    auto over = get("/over");
    EXPECT_FALSE(readText(over));
}

TEST_F(HttpClientTest, InvalidUtf8IsRepaired) {
    upstream.on("/bytes", FakeReply::json("a\xFF"
                                          "b\xE2\x82"));
    auto result = get("/bytes");
    EXPECT_EQ(readText(result).value_or("?"), "a\xEF\xBF\xBD"
                                              "b\xEF\xBF\xBD");
    upstream.on("/cut", FakeReply::json("\xEC\x82\xBC\xEC\x84\xB1"));
    auto capped = get("/cut");
    EXPECT_EQ(readCapped(capped, 4), "\xEC\x82\xBC\xEF\xBF\xBD");
}

TEST_F(HttpClientTest, FiveRedirectsAreFollowedASixthFails) {
    upstream.redirectChain("/five", 5, FakeReply::json("final five"));
    upstream.redirectChain("/six", 6, FakeReply::json("final six"));
    auto five = get("/five/5");
    ASSERT_EQ(five.kind, Kind::Success) << five.failure;
    EXPECT_EQ(five.status, 200);
    EXPECT_EQ(readText(five).value_or("?"), "final five");
    EXPECT_EQ(upstream.receivedAt("/five/0").size(), 1u);

    auto six = get("/six/6");
    EXPECT_EQ(six.kind, Kind::TransportFailure);
    EXPECT_FALSE(six.failure.empty());
    EXPECT_TRUE(upstream.receivedAt("/six/0").empty());
}

TEST_F(HttpClientTest, ARedirectToAFailureReportsTheFinalStatus) {
    upstream.on("/moved", FakeReply::redirect("/gone", 301));
    upstream.on("/gone", FakeReply::json(R"({"gone":true})", 410));
    auto result = get("/moved");
    EXPECT_EQ(result.kind, Kind::StatusFailure);
    EXPECT_EQ(result.status, 410);
    EXPECT_EQ(readText(result).value_or("?"), R"({"gone":true})");
}

TEST_F(HttpClientTest, AStallMidBodyFailsAtTheDeadline) {
    FakeReply stall = FakeReply::json(std::string(5000, 'a'));
    stall.ending = FakeReply::Ending::Stall;
    stall.sendBytes = 100;
    upstream.on("/stall", stall);
    const auto start = std::chrono::steady_clock::now();
    auto result = get("/stall", {}, 600ms);
    ASSERT_EQ(result.kind, Kind::Success) << result.failure;
    EXPECT_FALSE(readText(result));
    // The server stays silent for much longer; the deadline ended the read.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST_F(HttpClientTest, AStallBeforeTheHeadIsATransportFailureAtTheDeadline) {
    FakeReply silent;
    silent.stallBeforeHead = true;
    upstream.on("/silent", silent);
    const auto start = std::chrono::steady_clock::now();
    auto result = get("/silent", {}, 600ms);
    EXPECT_EQ(result.kind, Kind::TransportFailure);
    EXPECT_FALSE(result.failure.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST_F(HttpClientTest, TheDeadlineCoversAllReadsTogether) {
    // Every byte comes well within any per-read time-out, the whole body never in time.
    FakeReply drip = FakeReply::json(std::string(100, 'a'));
    drip.ending = FakeReply::Ending::Drip;
    drip.dripGap = 40ms;
    upstream.on("/drip", drip);
    const auto start = std::chrono::steady_clock::now();
    auto result = get("/drip", {}, 800ms);
    ASSERT_EQ(result.kind, Kind::Success) << result.failure;
    EXPECT_FALSE(readText(result));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST_F(HttpClientTest, ACutBodyIsAReadErrorOrWhatWasRead) {
    FakeReply cut = FakeReply::json(std::string(1000, 'a'));
    cut.ending = FakeReply::Ending::Cut;
    cut.sendBytes = 10;
    upstream.on("/cut", cut);
    auto text = get("/cut");
    ASSERT_EQ(text.kind, Kind::Success) << text.failure;
    EXPECT_FALSE(readText(text));
    auto capped = get("/cut");
    EXPECT_EQ(readCapped(capped, 600), std::string(10, 'a'));
}

TEST_F(HttpClientTest, UnusableTargetsAreTransportFailures) {
    const std::string closedPort = [] {
        auto s = net::listenLoopback(0, 1);
        return std::to_string(*net::localPort(*s));
    }();
    for (const std::string& url :
         {"http://127.0.0.1:" + closedPort + "/x", std::string("ftp://127.0.0.1/x"),
          std::string("not a url"), std::string("http://"),
          "https://127.0.0.1:" + std::to_string(upstream.port()) + "/plain-http"}) {
        OutboundRequest request;
        request.url = url;
        request.timeout = 3s;
        const auto result = http->send(request);
        EXPECT_EQ(result.kind, Kind::TransportFailure) << url;
        EXPECT_FALSE(result.failure.empty()) << url;
        EXPECT_EQ(result.failure.find("127.0.0.1"), std::string::npos) << result.failure;
    }
}

TEST_F(HttpClientTest, NothingIsKeptBetweenRequests) {
    FakeReply cookie = FakeReply::json("{}");
    cookie.headers.push_back({"Set-Cookie", "session=abc; Path=/"});
    upstream.on("/cookie", cookie);
    get("/cookie");
    get("/cookie");
    const auto seen = upstream.received();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].connection, seen[1].connection);
    EXPECT_FALSE(seen[1].header("cookie"));
}

TEST_F(HttpClientTest, HeaderValuesCannotAddHeaders) {
    upstream.on("/h", FakeReply::json("{}"));
    const auto result = get("/h", {{"X-Naver-Client-Id", "id\r\nX-Injected: 1"}});
    EXPECT_EQ(result.kind, Kind::TransportFailure);
    EXPECT_TRUE(upstream.received().empty());
}

TEST_F(HttpClientTest, FetchJsonYieldsOnlyParsedSuccesses) {
    upstream.on("/doc", FakeReply::gzipped(R"({"b":[1,2]})"));
    upstream.on("/bad", FakeReply::json("{nope"));
    upstream.on("/err", FakeReply::json(R"({"b":1})", 500));
    const auto doc = fetchJson(*http, upstream.base() + "/doc", "Hubora/0.1", 2s);
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["b"][1], 2);
    EXPECT_EQ(upstream.received().at(0).header("user-agent"), "Hubora/0.1");
    EXPECT_FALSE(fetchJson(*http, upstream.base() + "/bad", "x", 2s));
    EXPECT_FALSE(fetchJson(*http, upstream.base() + "/err", "x", 2s));
}

// A loopback listener that must never see a connection.
class Bystander {
public:
    std::uint16_t port() const { return port_; }
    // Whether a connection is waiting to be accepted.
    bool approached() const { return net::waitReadable(socket_, 200ms); }

private:
    net::Socket socket_ = *net::listenLoopback(0, 8);
    std::uint16_t port_ = *net::localPort(socket_);
};

// The agent must never fetch itself, other services on this computer, or the local link on an
// address a page names or a redirect leads to.
class HttpClientRefusalTest : public ::testing::Test {
protected:
    HttpClientRefusalTest() { policy.setOwnPort(agent.port()); }

    UpstreamResult fetch(const std::string& url, bool trustFirstHop = false) {
        OutboundRequest request;
        request.url = url;
        request.timeout = 20s;
        request.trustFirstHop = trustFirstHop;
        return http->send(request);
    }
    static std::string at(std::string_view host, std::uint16_t port, std::string_view path = "/") {
        return "http://" + std::string(host) + ":" + std::to_string(port) + std::string(path);
    }

    FakeUpstream upstream; // an exempted stand-in for an outside server
    Bystander agent;       // the agent's own port: listed below, and still never reached
    Bystander unlisted;    // a service on this computer nobody exempted
    ConnectPolicy policy{
        {{parseIpAddress("127.0.0.1"), upstream.port()}, {std::nullopt, agent.port()}}};
    std::unique_ptr<HttpClient> http = createSystemHttpClient(policy);
};

TEST_F(HttpClientRefusalTest, TheAgentItselfIsNeverFetchedByAddressOrName) {
    for (const std::string& url :
         {at("127.0.0.1", agent.port(), "/v1/quit"), at("localhost", agent.port(), "/v1/quit"),
          at("[::1]", agent.port()), at("[::ffff:127.0.0.1]", agent.port()),
          at("0.0.0.0", agent.port())}) {
        for (const bool trusted : {false, true}) {
            const auto result = fetch(url, trusted);
            EXPECT_EQ(result.kind, Kind::TransportFailure) << url;
            EXPECT_EQ(result.failure, kRefusedAddressFailure) << url;
        }
    }
    EXPECT_FALSE(agent.approached());
}

TEST_F(HttpClientRefusalTest, RedirectsToTheAgentOrAnUnlistedServiceAreRefused) {
    upstream.on("/to-agent", FakeReply::redirect(at("127.0.0.1", agent.port(), "/v1/data")));
    upstream.on("/to-service", FakeReply::redirect(at("localhost", unlisted.port())));
    for (const char* path : {"/to-agent", "/to-service"}) {
        const auto result = fetch(upstream.base() + path);
        EXPECT_EQ(result.kind, Kind::TransportFailure) << path;
        EXPECT_EQ(result.failure, kRefusedAddressFailure) << path;
        EXPECT_EQ(upstream.receivedAt(path).size(), 1u) << path;
    }
    EXPECT_FALSE(agent.approached());
    EXPECT_FALSE(unlisted.approached());
}

TEST_F(HttpClientRefusalTest, UnlistedLoopbackServicesAreNeverConnectedTo) {
    for (const std::string& url :
         {at("127.0.0.1", unlisted.port()), at("127.1.2.3", unlisted.port()),
          at("localhost", unlisted.port())}) {
        const auto result = fetch(url);
        EXPECT_EQ(result.failure, kRefusedAddressFailure) << url;
    }
    EXPECT_FALSE(unlisted.approached());
}

TEST_F(HttpClientRefusalTest, AConfiguredServiceIsTrustedOnlyForItsFirstHop) {
    FakeUpstream configured; // on loopback and not exempted
    configured.on("/api", FakeReply::json("{}"));
    configured.on("/moved", FakeReply::redirect("/api"));
    const auto direct = fetch(configured.base() + "/api", true);
    EXPECT_EQ(direct.kind, Kind::Success) << direct.failure;
    const auto redirected = fetch(configured.base() + "/moved", true);
    EXPECT_EQ(redirected.failure, kRefusedAddressFailure);
    const auto named = fetch(configured.base() + "/api");
    EXPECT_EQ(named.failure, kRefusedAddressFailure);
    EXPECT_EQ(configured.receivedAt("/api").size(), 1u);
}

TEST_F(HttpClientRefusalTest, LinkLocalAndOtherLocalOnlyAddressesAreRefusedBeforeConnecting) {
    const auto start = std::chrono::steady_clock::now();
    // Refused before any packet is sent, so no connect time-out is waited for.
    for (const char* url : {"http://169.254.169.254/latest/meta-data/", "http://[fe80::1]/",
                            "http://224.0.0.1/", "http://[ff02::1]/", "http://0.0.0.0/"}) {
        const auto result = fetch(url);
        EXPECT_EQ(result.kind, Kind::TransportFailure) << url;
        EXPECT_EQ(result.failure, kRefusedAddressFailure) << url;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

} // namespace
} // namespace hubora::test
