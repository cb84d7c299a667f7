// Naver and Kakao relays: parameter checks before any outbound request, the URL and headers
// sent upstream, and the upstream answer passed on byte for byte.
#include "support/gateway_server.h"

namespace hubora::test {
namespace {

class SearchRelayTest : public GatewayRouteTest {};

TEST_F(SearchRelayTest, ParameterErrorsAreAnsweredWithoutAnOutboundRequest) {
    struct Case {
        std::string_view target, status, body;
    };
    const std::string_view kNaverMissing = R"({"error":"query/cid/csec"})";
    const std::string_view kKakaoMissing = R"({"error":"query/key"})";
    const Case cases[] = {
        {"/v1/naver/madeup?query=a&cid=b&csec=c", "404 Not Found", R"({"error":"category"})"},
        {"/v1/naver/news/more?query=a&cid=b&csec=c", "404 Not Found", R"({"error":"category"})"},
        {"/v1/kakao/news?query=a&key=k", "404 Not Found", R"({"error":"category"})"},
        {"/v1/naver/news?query=a&cid=b", "400 Bad Request", kNaverMissing},
        {"/v1/naver/news?query=a&csec=c", "400 Bad Request", kNaverMissing},
        {"/v1/naver/news?query=%20%20+&cid=b&csec=c", "400 Bad Request", kNaverMissing},
        {"/v1/naver/news?cid=b&csec=c", "400 Bad Request", kNaverMissing},
        {"/v1/naver/news?query=a&cid=&csec=c", "400 Bad Request", kNaverMissing},
        {"/v1/naver/news?query=a&cid=b%0D%0AX-Extra:%201&csec=c", "400 Bad Request", kNaverMissing},
        {"/v1/kakao/web?query=a", "400 Bad Request", kKakaoMissing},
        {"/v1/kakao/web?query=a&key=", "400 Bad Request", kKakaoMissing},
        {"/v1/kakao/web?query=+&key=k", "400 Bad Request", kKakaoMissing},
        {"/v1/kakao/web?query=a&key=k%0Ax", "400 Bad Request", kKakaoMissing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(get(c.target), expectedJson(c.status, c.body)) << c.target;
    EXPECT_TRUE(upstream().received().empty());
}

TEST_F(SearchRelayTest, TheUpstreamUrlCarriesNormalisedParameters) {
    struct Case {
        std::string_view target, sent;
    };
    const Case cases[] = {
        {"/v1/naver/news?query=+a+b+&cid=i&csec=s",
         "/v1/search/news.json?query=%20a%20b%20&display=10&start=1"},
        {"/v1/naver/errata?query=x&cid=i&csec=s",
         "/v1/search/errata.json?query=x&display=10&start=1"},
        {"/v1/naver/blog?query=%EC%82%BC%EC%84%B1%26co&cid=i&csec=s&display=0&start=5000",
         "/v1/search/blog.json?query=%EC%82%BC%EC%84%B1%26co&display=1&start=1000"},
        {"/v1/naver/blog?query=x&cid=i&csec=s&display=100&start=0",
         "/v1/search/blog.json?query=x&display=30&start=1"},
        {"/v1/naver/blog?query=x&cid=i&csec=s&display=abc&start=-5",
         "/v1/search/blog.json?query=x&display=10&start=1"},
        {"/v1/naver/blog?query=x&cid=i&csec=s&display=%2B7&start=4294967296",
         "/v1/search/blog.json?query=x&display=7&start=1"},
        {"/v1/naver/blog?query=x&cid=i&csec=s&display=1.5&start=%207",
         "/v1/search/blog.json?query=x&display=10&start=1"},
        {"/v1/naver/shop?query=x&cid=i&csec=s&sort=date",
         "/v1/search/shop.json?query=x&display=10&start=1&sort=date"},
        {"/v1/naver/shop?query=x&cid=i&csec=s&sort=DATE",
         "/v1/search/shop.json?query=x&display=10&start=1"},
        {"/v1/naver/shop?query=x&cid=i&csec=s&sort=recency",
         "/v1/search/shop.json?query=x&display=10&start=1"},
        {"/v1/kakao/web?query=x&key=k", "/v2/search/web?query=x&size=10&page=1"},
        {"/v1/kakao/book?query=x&key=k&size=0&page=99&sort=recency",
         "/v2/search/book?query=x&size=1&page=50&sort=recency"},
        {"/v1/kakao/vclip?query=x&key=k&size=31&page=0&sort=date",
         "/v2/search/vclip?query=x&size=30&page=1"},
        {"/v1/kakao/cafe?query=x&key=k&sort=Accuracy", "/v2/search/cafe?query=x&size=10&page=1"},
    };
    for (const auto& c : cases) {
        upstream().reset();
        get(c.target);
        const auto seen = upstream().received();
        ASSERT_EQ(seen.size(), 1u) << c.target;
        EXPECT_EQ(seen[0].target, c.sent) << c.target;
        EXPECT_EQ(seen[0].method, "GET");
    }
}

TEST_F(SearchRelayTest, CredentialsTravelAsHeadersExactlyAsGiven) {
    get("/v1/naver/news?query=x&cid=i%20d&csec=s%2Bt");
    get("/v1/kakao/web?query=x&key=rest%20key");
    const auto seen = upstream().received();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].header("X-Naver-Client-Id"), "i d");
    EXPECT_EQ(seen[0].header("X-Naver-Client-Secret"), "s+t");
    EXPECT_EQ(seen[1].header("Authorization"), "KakaoAK rest key");
    EXPECT_EQ(seen[1].header("accept-encoding"), "gzip");
}

TEST_F(SearchRelayTest, UpstreamAnswersAreRelayedByteForByte) {
    const std::string error = R"({"errorMessage":"Authentication failed","errorCode":"024"})";
    upstream().on("/v1/search/news.json", FakeReply::json(error, 401));
    upstream().on("/v2/search/web", FakeReply::json("", 200));
    upstream().on("/v2/search/blog", FakeReply::json(R"({"msg":"slow down"})", 429));
    FakeReply gz = FakeReply::gzipped(R"({"items":["\ud55c"]})");
    upstream().on("/v2/search/book", gz);
    FakeReply cut = FakeReply::json(std::string(500, ' '));
    cut.ending = FakeReply::Ending::Cut;
    cut.sendBytes = 20;
    upstream().on("/v2/search/cafe", cut);

    EXPECT_EQ(get("/v1/naver/news?query=x&cid=i&csec=s"), expectedJson("401 Error", error));
    EXPECT_EQ(get("/v1/kakao/web?query=x&key=k"), expectedJson("200 OK", ""));
    EXPECT_EQ(get("/v1/kakao/blog?query=x&key=k"),
              expectedJson("429 Error", R"({"msg":"slow down"})"));
    EXPECT_EQ(get("/v1/kakao/book?query=x&key=k"),
              expectedJson("200 OK", R"({"items":["\ud55c"]})"));
    EXPECT_EQ(get("/v1/kakao/cafe?query=x&key=k"), expectedJson("200 OK", "{}"));
}

TEST_F(SearchRelayTest, AnAnswerLargerThanFourMebibytesIsNotRelayed) {
    const std::string exact = "\"" + std::string(4 * 1024 * 1024 - 2, 'a') + "\"";
    upstream().on("/v2/search/vclip", FakeReply::json(exact));
    upstream().on("/v2/search/image", FakeReply::json(exact + " ", 403));
    EXPECT_EQ(get("/v1/kakao/vclip?query=x&key=k"), expectedJson("200 OK", exact));
    EXPECT_EQ(get("/v1/kakao/image?query=x&key=k"), expectedJson("403 Error", "{}"));
}

TEST_F(SearchRelayTest, AnUnreachableServiceIsABadGateway) {
    const std::string upstreamError = expectedJson("502 Bad Gateway", R"({"error":"upstream"})");
    EXPECT_EQ(getFrom(unreachableServer(), "/v1/naver/news?query=x&cid=i&csec=s"), upstreamError);
    EXPECT_EQ(getFrom(unreachableServer(), "/v1/kakao/web?query=x&key=k"), upstreamError);
}

} // namespace
} // namespace hubora::test
