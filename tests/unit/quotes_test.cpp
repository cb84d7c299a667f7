// Each test uses symbols of its own: the quote cache lives as long as the test process.
#include "support/gateway_server.h"

namespace hubora::test {
namespace {

std::string chartPath(std::string_view symbol) {
    return "/v8/finance/chart/" + std::string(symbol);
}

std::string chart(std::string_view meta) {
    return R"({"chart":{"result":[{"meta":)" + std::string(meta) + R"(}],"error":null}})";
}

class QuotesTest : public GatewayRouteTest {
protected:
    void quote(std::string_view symbol, std::string_view meta) {
        upstream().on(chartPath(symbol), FakeReply::json(chart(meta)));
    }
};

TEST_F(QuotesTest, NoSymbolsNoRequests) {
    for (std::string_view target :
         {"/v1/quotes", "/v1/quotes?symbols=", "/v1/quotes?symbols=,+,%20,,"})
        EXPECT_EQ(get(target), expectedJson("200 OK", "[]")) << target;
    EXPECT_TRUE(upstream().received().empty());
}

TEST_F(QuotesTest, SymbolsArePricedInOrderTrimmedAndAsGiven) {
    quote("AAPL", R"({"regularMarketPrice":189.5,"chartPreviousClose":187.25,"currency":"USD"})");
    quote("msft", R"({"regularMarketPrice":100,"previousClose":99,"currency":"USD"})");
    quote("005930.KS", R"({"regularMarketPrice":71000.0})");
    EXPECT_EQ(
        get("/v1/quotes?symbols=%20AAPL%20,msft,,005930.KS"),
        expectedJson("200 OK",
                     R"([{"symbol":"AAPL","price":189.5,"prevClose":187.25,"currency":"USD"},)"
                     R"({"symbol":"msft","price":100.0,"prevClose":99.0,"currency":"USD"},)"
                     R"({"symbol":"005930.KS","price":71000.0,"prevClose":71000.0,)"
                     R"("currency":""}])"));
    const auto seen = upstream().received();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].target, "/v8/finance/chart/AAPL?range=1d&interval=1d");
    EXPECT_EQ(seen[1].target, "/v8/finance/chart/msft?range=1d&interval=1d");
    EXPECT_EQ(seen[2].target, "/v8/finance/chart/005930.KS?range=1d&interval=1d");
    EXPECT_EQ(seen[0].header("user-agent"), "Mozilla/5.0");
}

TEST_F(QuotesTest, SkippedPiecesDoNotUseUpPlaces) {
    std::string list = "ABCDEFGHIJKLMNOPQRSTU,A/B,%C3%84X,^KS11,EUR=X";
    for (int i = 0; i < 14; ++i)
        list += ",S" + std::to_string(i);
    list += ",LAST";
    get("/v1/quotes?symbols=" + list);
    const auto seen = upstream().received();
    ASSERT_EQ(seen.size(), 15u);
    EXPECT_EQ(seen[0].path, "/v8/finance/chart/^KS11");
    EXPECT_EQ(seen[1].path, "/v8/finance/chart/EUR=X");
    EXPECT_EQ(seen[14].path, "/v8/finance/chart/S12");
}

TEST_F(QuotesTest, QuotesAndMissesAreRememberedFor30Seconds) {
    quote("CACHED", R"({"regularMarketPrice":1.25,"currency":"KRW"})");
    quote("TEXTPRICE", R"({"regularMarketPrice":"12.5"})");
    upstream().on(chartPath("DOWN"), FakeReply::json("{}", 500));
    const std::string answer = expectedJson(
        "200 OK", R"([{"symbol":"CACHED","price":1.25,"prevClose":1.25,"currency":"KRW"},)"
                  R"({"symbol":"CACHED","price":1.25,"prevClose":1.25,"currency":"KRW"}])");
    EXPECT_EQ(get("/v1/quotes?symbols=TEXTPRICE,CACHED,DOWN,CACHED"), answer);
    EXPECT_EQ(get("/v1/quotes?symbols=TEXTPRICE,CACHED,DOWN,CACHED"), answer);
    EXPECT_EQ(upstream().received().size(), 3u);
}

TEST_F(QuotesTest, UnusableChartsGiveNoEntry) {
    const std::string_view metas[] = {
        R"({"chart":{"result":[]}})", R"({"chart":{"result":{"meta":{"regularMarketPrice":1}}}})",
        R"({"chart":{"result":[{"meta":{"regularMarketPrice":null}}]}})", "[1]", "garbage"};
    std::string list;
    for (std::size_t i = 0; i < std::size(metas); ++i) {
        const std::string symbol = "BAD" + std::to_string(i);
        upstream().on(chartPath(symbol), FakeReply::json(std::string(metas[i])));
        list += symbol + ",";
    }
    EXPECT_EQ(get("/v1/quotes?symbols=" + list), expectedJson("200 OK", "[]"));
    EXPECT_EQ(getFrom(unreachableServer(), "/v1/quotes?symbols=NOWHERE"),
              expectedJson("200 OK", "[]"));
}

} // namespace
} // namespace hubora::test
