#include "support/gateway_server.h"

namespace hubora::test {
namespace {

constexpr std::string_view kSeoul = "%EC%84%9C%EC%9A%B8"; // 서울

class PlaceSearchTest : public GatewayRouteTest {};

std::string place(int i, std::string_view extra = R"(,"admin1":"경기도","country":"대한민국")") {
    return R"({"id":)" + std::to_string(i) + R"(,"name":"곳)" + std::to_string(i) +
           R"(","latitude":37.)" + std::to_string(i) + R"(,"longitude":127)" + std::string(extra) +
           "}";
}

TEST_F(PlaceSearchTest, BlankNamesAreNotSearched) {
    for (std::string_view target : {"/v1/geocode", "/v1/geocode?q=", "/v1/geocode?q=+%09"})
        EXPECT_EQ(get(target), expectedJson("200 OK", "[]")) << target;
    EXPECT_TRUE(upstream().received().empty());
}

TEST_F(PlaceSearchTest, PlacesAreShapedAndAtMostEight) {
    std::string results = place(1, R"(,"country":"대한민국")") + "," +
                          R"({"name":"no coordinates","latitude":1})" + "," +
                          place(2, R"(,"admin1":"A \"q\"","country":null)");
    for (int i = 3; i <= 10; ++i)
        results.append(",").append(place(i));
    upstream().on("/v1/search",
                  FakeReply::json(R"({"results":[)" + results + R"(],"generationtime_ms":0.5})"));
    std::string want = R"([{"name":"곳1","admin":"","country":"대한민국","lat":37.1,"lon":127.0},)"
                       R"({"name":"곳2","admin":"A \"q\"","country":"","lat":37.2,"lon":127.0})";
    for (int i = 3; i <= 8; ++i)
        want += R"(,{"name":"곳)" + std::to_string(i) +
                R"(","admin":"경기도","country":"대한민국","lat":37.)" + std::to_string(i) +
                R"(,"lon":127.0})";
    EXPECT_EQ(get("/v1/geocode?q=" + std::string(kSeoul)), expectedJson("200 OK", want + "]"));
    const auto seen = upstream().received();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].target, "/v1/search?name=" + std::string(kSeoul) + "&count=8&language=ko");
    EXPECT_EQ(seen[0].header("user-agent"), "Hubora/0.1");
}

TEST_F(PlaceSearchTest, NoPlaceIsAnEmptyListAndFailuresAreTold) {
    struct Case {
        FakeReply reply;
        std::string_view answer;
    };
    const Case cases[] = {
        {FakeReply::json(R"({"generationtime_ms":0.3})"), "[]"},
        {FakeReply::json(R"({"results":{"name":"x"}})"), "[]"},
        {FakeReply::json(R"({"error":true,"reason":"bad"})", 400),
         R"({"error":"http","status":400})"},
        {FakeReply::json("<html>", 200), R"({"error":"network"})"},
    };
    for (const Case& c : cases) {
        upstream().on("/v1/search", c.reply);
        EXPECT_EQ(get("/v1/geocode?q=nowhere"), expectedJson("200 OK", c.answer)) << c.answer;
    }
    EXPECT_EQ(getFrom(unreachableServer(), "/v1/geocode?q=x"),
              expectedJson("200 OK", R"({"error":"network"})"));
}

} // namespace
} // namespace hubora::test
