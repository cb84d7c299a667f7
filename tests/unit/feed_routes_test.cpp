// Each test uses addresses of its own: the route caches live as long as the test process.
#include "gateway/gateway_routes.h"
#include "support/gateway_server.h"
#include "support/handler_call.h"
#include "support/hostile_inputs.h"

namespace hubora::test {
namespace {

constexpr std::string_view kEmptyFeed = R"({"items":[]})";
constexpr std::string_view kNoImage = R"({"image":""})";

class FeedRoutesTest : public GatewayRouteTest {
protected:
    std::string at(std::string_view pathAndQuery) {
        return encode(upstream().base() + std::string(pathAndQuery));
    }
    static std::string encode(const std::string& url) {
        std::string out;
        for (char c : url)
            out += c == '&'   ? std::string("%26")
                   : c == '?' ? std::string("%3F")
                              : std::string(1, c);
        return out;
    }
};

TEST_F(FeedRoutesTest, AddressesOtherThanHttpAreNotFetched) {
    for (std::string_view target :
         {"/v1/rss", "/v1/rss?url=", "/v1/rss?url=ftp://x", "/v1/rss?url=HTTP://127.0.0.1/",
          "/v1/rss?url=file:///etc/passwd"})
        EXPECT_EQ(get(target), expectedJson("200 OK", kEmptyFeed)) << target;
    for (std::string_view target : {"/v1/ogimage", "/v1/ogimage?url=ftp://x"})
        EXPECT_EQ(get(target), expectedJson("200 OK", kNoImage)) << target;
    EXPECT_TRUE(upstream().received().empty());
}

TEST_F(FeedRoutesTest, FeedIsScannedAndCachedWithItsAgent) {
    upstream().on("/feed", FakeReply::json("<rss><channel><item><title>One &amp; two</title>"
                                           "<link>http://a/1</link></item></channel></rss>"));
    const std::string target = "/v1/rss?url=" + at("/feed?cached");
    const std::string want = expectedJson(
        "200 OK",
        R"({"items":[{"image":"","link":"http://a/1","pubDate":"","source":"","title":"One & two"}]})");
    EXPECT_EQ(get(target), want);
    EXPECT_EQ(get(target), want);
    const auto seen = upstream().received();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].target, "/feed?cached");
    EXPECT_EQ(seen[0].header("user-agent"), "Mozilla/5.0 (Windows NT 10.0; Win64; x64)");
}

TEST_F(FeedRoutesTest, FailuresAreToldAndTheNextRequestFetchesAgain) {
    struct Case {
        std::string route;
        int status;
        std::string answer;
    };
    const Case cases[] = {
        {"rss", 404, R"({"items":[],"error":"http","status":404})"},
        {"rss", 500, R"({"items":[],"error":"http","status":500})"},
        {"ogimage", 404, R"({"image":"","error":"http","status":404})"},
        {"ogimage", 500, R"({"image":"","error":"http","status":500})"},
    };
    for (const Case& c : cases) {
        upstream().reset();
        // A failing feed still carries an item: failures are never scanned.
        upstream().on("/failing",
                      FakeReply::json("<rss><item><title>x</title></item></rss>", c.status));
        const std::string target =
            "/v1/" + c.route + "?url=" + at("/failing?" + std::to_string(c.status));
        EXPECT_EQ(get(target), expectedJson("200 OK", c.answer)) << target;
        EXPECT_EQ(get(target), expectedJson("200 OK", c.answer)) << target;
        EXPECT_EQ(upstream().received().size(), 2u) << target;
    }
    EXPECT_EQ(getFrom(unreachableServer(), "/v1/rss?url=http://127.0.0.1:1/feed"),
              expectedJson("200 OK", R"({"items":[],"error":"network"})"));
    EXPECT_EQ(getFrom(unreachableServer(), "/v1/ogimage?url=http://127.0.0.1:1/page"),
              expectedJson("200 OK", R"({"image":"","error":"network"})"));
}

TEST_F(FeedRoutesTest, AFeedRecoveringAfterAFailureIsSeenAtOnce) {
    upstream().on("/flaky", FakeReply::json("", 503));
    const std::string target = "/v1/rss?url=" + at("/flaky");
    EXPECT_EQ(get(target), expectedJson("200 OK", R"({"items":[],"error":"http","status":503})"));
    upstream().on("/flaky", FakeReply::json("<rss><item><title>back</title></item></rss>"));
    const std::string back = expectedJson(
        "200 OK", R"({"items":[{"image":"","link":"","pubDate":"","source":"","title":"back"}]})");
    EXPECT_EQ(get(target), back);
    EXPECT_EQ(get(target), back);
    EXPECT_EQ(upstream().received().size(), 2u);
}

TEST_F(FeedRoutesTest, AddressesOfThisComputerAreNetworkFailures) {
    const std::string self = std::to_string(gatewayServer().port());
    upstream().on("/to-agent", FakeReply::redirect("http://127.0.0.1:" + self + "/v1/quit"));
    for (const std::string& url :
         {"http://127.0.0.1:" + self + "/v1/quit", "http://localhost:" + self + "/v1/quit",
          std::string("http://169.254.169.254/latest/meta-data/"), at("/to-agent")}) {
        EXPECT_EQ(get("/v1/rss?url=" + url),
                  expectedJson("200 OK", R"({"items":[],"error":"network"})"))
            << url;
        EXPECT_EQ(get("/v1/ogimage?url=" + url),
                  expectedJson("200 OK", R"({"image":"","error":"network"})"))
            << url;
    }
}

TEST_F(FeedRoutesTest, LongFeedsAreCutAfterDecoding) {
    const std::string first = "<rss><item><title>first</title></item>";
    const std::string late = "<item><title>late</title></item></rss>";
    const std::string padding(600'000 - first.size() - 5, ' ');
    // The second item starts 5 bytes before the cap and is cut; gzip makes the wire size small.
    upstream().on("/long", FakeReply::gzipped(first + padding + late + std::string(400'000, ' ')));
    EXPECT_EQ(get("/v1/rss?url=" + at("/long")),
              expectedJson("200 OK", R"({"items":[{"image":"","link":"","pubDate":"","source":"",)"
                                     R"("title":"first"}]})"));
}

TEST_F(FeedRoutesTest, PreviewImageIsFoundAndCachedByTheAddressAsReceived) {
    upstream().on("/page",
                  FakeReply::json(R"(<meta property="og:image:width" content="1200">)"
                                  R"(<meta property="og:image" content="https://img/a.png">)"));
    const std::string target = "/v1/ogimage?url=" + at("/page?a=1&b=2");
    EXPECT_EQ(get(target), expectedJson("200 OK", R"({"image":"https://img/a.png"})"));
    EXPECT_EQ(get(target), expectedJson("200 OK", R"({"image":"https://img/a.png"})"));
    const auto seen = upstream().received();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].target, "/page?a=1&b=2");
    EXPECT_EQ(seen[0].header("user-agent"), "Mozilla/5.0 (Windows NT 10.0; Win64; x64)");
}

TEST_F(FeedRoutesTest, PlaceholdersAndPagesWithoutAnImageAreRememberedAsNone) {
    upstream().on(
        "/placeholder",
        FakeReply::json(R"(<meta property="og:image" content="https://x/OG_DEFAULT.png">)"));
    upstream().on("/plain", FakeReply::json("<html><title>no preview</title></html>"));
    for (const std::string& path : {std::string("/placeholder"), std::string("/plain")}) {
        const std::string target = "/v1/ogimage?url=" + at(path);
        EXPECT_EQ(get(target), expectedJson("200 OK", kNoImage)) << path;
        EXPECT_EQ(get(target), expectedJson("200 OK", kNoImage)) << path;
    }
    EXPECT_EQ(upstream().received().size(), 2u);
}

TEST_F(FeedRoutesTest, AKeptAnswerIsSentAsTheOneKeptCopy) {
    upstream().on("/shared", FakeReply::json(fixtures::largeFeed()));
    upstream().on("/shared-page",
                  FakeReply::json(R"(<meta property="og:image" content="https://img/s.png">)"));
    Gateway& gateway = gatewayServer().agent().gateway;
    for (const std::string route : {"/v1/rss?url=", "/v1/ogimage?url="}) {
        const std::string target = route + at(route == "/v1/rss?url=" ? "/shared" : "/shared-page");
        ApiRequest first = requestOf(simpleRequest("GET", target));
        ApiRequest second = requestOf(simpleRequest("GET", target));
        const Answer fetched =
            route == "/v1/rss?url=" ? handleRss(first, gateway) : handleOgImage(first, gateway);
        const Answer kept =
            route == "/v1/rss?url=" ? handleRss(second, gateway) : handleOgImage(second, gateway);
        EXPECT_EQ(fetched.body.bytes().data(), kept.body.bytes().data()) << route;
        EXPECT_EQ(fetched.body.bytes(), kept.body.bytes()) << route;
    }
    EXPECT_EQ(upstream().received().size(), 2u);
}

TEST_F(FeedRoutesTest, HostileFeedsAndPagesGiveSmallAnswers) {
    upstream().on("/nested", FakeReply::json(fixtures::nestedFeed()));
    upstream().on("/control-image", FakeReply::json(fixtures::controlImagePage()));
    const std::string feed = get("/v1/rss?url=" + at("/nested"));
    EXPECT_LT(feed.size(), fixtures::nestedFeed().size());
    EXPECT_EQ(feed.find("\\u00"), std::string::npos);
    EXPECT_EQ(get("/v1/ogimage?url=" + at("/control-image")),
              expectedJson("200 OK", R"({"image":"http://img.example/a.png"})"));
}
} // namespace
} // namespace hubora::test
