#include "support/gateway_server.h"

namespace hubora::test {
namespace {

const std::string kYahooPath = "/v1/finance/search";
const std::string kNaverPath = "/ac";

class SymbolSearchTest : public GatewayRouteTest {};

TEST_F(SymbolSearchTest, BlankTextAsksNobody) {
    for (std::string_view target : {"/v1/search", "/v1/search?q=", "/v1/search?q=%20%20%20"})
        EXPECT_EQ(get(target), expectedJson("200 OK", "[]")) << target;
    EXPECT_TRUE(upstream().received().empty());
}

TEST_F(SymbolSearchTest, LatinTextUsesTheSymbolSearchOnly) {
    upstream().on(
        kYahooPath,
        FakeReply::json(
            R"({"quotes":[)"
            R"({"symbol":"AAPL","shortname":"Apple Inc.","longname":"Apple","exchDisp":"NASDAQ"},)"
            R"({"symbol":"APC.F","longname":"Apple Inc"},)"
            R"({"symbol":"APLE","shortname":null,"exchDisp":5},)"
            R"({"symbol":7,"shortname":"skip"},)"
            R"({"shortname":"skip"}]})"));
    EXPECT_EQ(get("/v1/search?q=apple+inc"),
              expectedJson("200 OK", R"([{"exch":"NASDAQ","name":"Apple Inc.","symbol":"AAPL"},)"
                                     R"({"exch":"","name":"Apple Inc","symbol":"APC.F"},)"
                                     R"({"exch":"","name":"APLE","symbol":"APLE"}])"));
    const auto seen = upstream().received();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].target, "/v1/finance/search?q=apple%20inc&quotesCount=8&newsCount=0");
    EXPECT_EQ(seen[0].header("user-agent"), "Mozilla/5.0");
}

TEST_F(SymbolSearchTest, HangulTextUsesTheCryptoTableThenKoreanStocks) {
    std::string items =
        R"({"items":[)"
        R"({"code":"005930","name":"삼성전자","typeCode":"KOSPI","typeName":"코스피","nationCode":"KOR"},)"
        R"({"code":"091990","name":"셀트리온헬스케어","typeCode":"KOSDAQ","nationCode":"KOR"},)"
        R"({"code":"AAPL","name":"애플","typeCode":"NASDAQ","nationCode":"USA"},)"
        R"({"code":"000001","name":"x","typeCode":"KOSPI","nationCode":"USA"},)"
        R"({"code":"000002","name":"x","typeCode":"KONEX","nationCode":"KOR"},)"
        R"({"code":3,"name":"x","typeCode":"KOSPI","nationCode":"KOR"},)"
        R"({"code":"000004","typeCode":"KOSPI","nationCode":"KOR"},)"
        R"({"code":"000005","name":"8th","typeCode":"KOSDAQ","typeName":7,"nationCode":"KOR"},)"
        R"({"code":"000009","name":"9th","typeCode":"KOSPI","nationCode":"KOR"}]})";
    upstream().on(kNaverPath, FakeReply::json(items));
    EXPECT_EQ(get("/v1/search?q=%EB%B9%84%ED%8A%B8%EC%BD%94%EC%9D%B8"),
              expectedJson("200 OK",
                           R"([{"exch":"암호화폐","name":"비트코인","symbol":"BTC-USD"},)"
                           R"({"exch":"코스피","name":"삼성전자","symbol":"005930.KS"},)"
                           R"({"exch":"KOSDAQ","name":"셀트리온헬스케어","symbol":"091990.KQ"},)"
                           R"({"exch":"KOSDAQ","name":"8th","symbol":"000005.KQ"}])"));
    const auto seen = upstream().received();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].target, "/ac?q=%EB%B9%84%ED%8A%B8%EC%BD%94%EC%9D%B8&target=stock");
    EXPECT_EQ(seen[0].header("user-agent"), "Mozilla/5.0");
}

TEST_F(SymbolSearchTest, CryptoRowsMatchAnywhereInTableOrderAndSurviveAFailedLookUp) {
    upstream().on(kNaverPath, FakeReply::json("{}", 503));
    EXPECT_EQ(get("/v1/search?q=%EB%8F%84%EC%A7%80%EC%BD%94%EC%9D%B8%20%EC%9D%B4%EB%8D%94%EB%A6%AC%"
                  "EC%9B%80%20x"),
              expectedJson("200 OK",
                           R"([{"exch":"암호화폐","name":"이더리움","symbol":"ETH-USD"},)"
                           R"({"exch":"암호화폐","name":"도지코인","symbol":"DOGE-USD"}])"));
    EXPECT_TRUE(upstream().receivedAt(kYahooPath).empty());
    EXPECT_EQ(
        getFrom(unreachableServer(), "/v1/search?q=%EC%86%94%EB%9D%BC%EB%82%98"),
        expectedJson("200 OK", R"([{"exch":"암호화폐","name":"솔라나","symbol":"SOL-USD"}])"));
    EXPECT_EQ(getFrom(unreachableServer(), "/v1/search?q=aapl"), expectedJson("200 OK", "[]"));
}

} // namespace
} // namespace hubora::test
