#include "support/gateway_server.h"

namespace hubora::test {
namespace {

const std::string_view kLookupPath = "/w/api.php";
const std::string_view kSummaryPath =
    "/api/rest_v1/page/summary/%EC%84%9C%EC%9A%B8%20%ED%8A%B9%EB%B3%84%EC%8B%9C";

class WikiTest : public GatewayRouteTest {
protected:
    void lookupFinds(std::string_view json) {
        upstream().on(std::string(kLookupPath), FakeReply::json(std::string(json)));
    }
    void summaryIs(std::string_view json) {
        upstream().on(std::string(kSummaryPath), FakeReply::json(std::string(json)));
    }
};

TEST_F(WikiTest, BlankQueriesAnswerEmptyWithoutAsking) {
    for (std::string_view target : {"/v1/wiki", "/v1/wiki?q=", "/v1/wiki?q=%20"})
        EXPECT_EQ(get(target), expectedJson("200 OK", "{}")) << target;
    EXPECT_TRUE(upstream().received().empty());
}

TEST_F(WikiTest, LooksUpTheTitleThenItsSummary) {
    lookupFinds(R"(["서울",["서울 특별시"],[""],["https://ko.wikipedia.org/wiki/x"]])");
    summaryIs(R"({"extract":"서울은 \"수도\"이다.","title":"서울특별시",)"
              R"("thumbnail":{"source":"https://img/x.png","width":3},)"
              R"("content_urls":{"desktop":{"page":"https://ko.wikipedia.org/wiki/S"}}})");
    EXPECT_EQ(get("/v1/wiki?q=%EC%84%9C%EC%9A%B8%20"),
              expectedJson("200 OK", R"({"extract":"서울은 \"수도\"이다.",)"
                                     R"("thumbnail":"https://img/x.png","title":"서울특별시",)"
                                     R"("url":"https://ko.wikipedia.org/wiki/S"})"));
    const auto seen = upstream().received();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].target,
              "/w/api.php?action=opensearch&limit=1&format=json&search=%EC%84%9C%EC%9A%B8%20");
    EXPECT_EQ(seen[1].target, kSummaryPath);
    for (const auto& r : seen)
        EXPECT_EQ(r.header("user-agent"), "Hubora/0.1");
}

TEST_F(WikiTest, MissingPartsBecomeNullOrTheLookedUpTitle) {
    lookupFinds(R"(["q",["서울 특별시"]])");
    summaryIs(R"({"extract":"e","title":7,"thumbnail":{"src":"x"},"content_urls":{"desktop":{}}})");
    EXPECT_EQ(get("/v1/wiki?q=q"),
              expectedJson("200 OK",
                           R"({"extract":"e","thumbnail":null,"title":"서울 특별시","url":null})"));
}

TEST_F(WikiTest, UnexpectedShapesAnswerEmpty) {
    struct Case {
        std::string_view lookup, summary;
    };
    const Case cases[] = {
        {R"(["q",[]])", R"({"extract":"e"})"},
        {R"(["q",[3]])", R"({"extract":"e"})"},
        {R"(["q"])", R"({"extract":"e"})"},
        {R"({"q":1})", R"({"extract":"e"})"},
        {R"(["q",["서울 특별시"]])", R"({"extract":""})"},
        {R"(["q",["서울 특별시"]])", R"({"extract":5})"},
        {R"(["q",["서울 특별시"]])", R"(["extract"])"},
        {R"(["q",["서울 특별시"]])", "<html>"},
    };
    for (const auto& c : cases) {
        lookupFinds(c.lookup);
        summaryIs(c.summary);
        EXPECT_EQ(get("/v1/wiki?q=q"), expectedJson("200 OK", "{}")) << c.lookup << c.summary;
    }
    EXPECT_EQ(getFrom(unreachableServer(), "/v1/wiki?q=q"), expectedJson("200 OK", "{}"));
}

} // namespace
} // namespace hubora::test
