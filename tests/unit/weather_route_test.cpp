// Each test asks for places of its own: the weather cache lives as long as the test process.
#include "support/gateway_server.h"

namespace hubora::test {
namespace {

constexpr std::string_view kForecastPath = "/v1/forecast";
constexpr std::string_view kAirPath = "/v1/air-quality";

std::string forecastBody(std::string_view temp, std::string_view hourly = R"({})") {
    return R"({"latitude":37.56,"longitude":126.98,"timezone":"Asia/Seoul",)"
           R"("current":{"time":"2026-12-16T09:15","interval":900,"temperature_2m":)" +
           std::string(temp) +
           R"(,"weather_code":3},"daily":{"time":["2026-12-16"],"temperature_2m_max":[4.2],)"
           R"("temperature_2m_min":[-5]},"hourly":)" +
           std::string(hourly) + "}";
}

// An hourly series of `count` hours from `first` o'clock on 16 December; each hour's
// temperature is its own number and its code 0, 1, 2, 0, 1, ...
std::string hourlySeries(int first, int count) {
    std::string times, temps, codes;
    for (int i = 0; i < count; ++i) {
        const int hour = first + i;
        const std::string sep = i == 0 ? "" : ",";
        times += sep + "\"2026-12-" + std::to_string(16 + hour / 24) + "T" +
                 (hour % 24 < 10 ? "0" : "") + std::to_string(hour % 24) + ":00\"";
        temps += sep + std::to_string(hour) + ".5";
        codes += sep + std::to_string(i % 3);
    }
    return R"({"time":[)" + times + R"(],"temperature_2m":[)" + temps + R"(],"weather_code":[)" +
           codes + "]}";
}

constexpr std::string_view kAirBody =
    R"({"current":{"time":"2026-12-16T09:00","pm10":41,"pm2_5":17.5}})";

class WeatherRouteTest : public GatewayRouteTest {
protected:
    std::string weather(std::string_view lat, std::string_view lon) {
        return get("/v1/weather?lat=" + std::string(lat) + "&lon=" + std::string(lon));
    }
};

TEST_F(WeatherRouteTest, CoordinatesThatAreNotDegreesAreRefusedWithoutFetching) {
    const std::string refused = expectedJson("400 Bad Request", R"({"error":"coords"})");
    for (std::string_view query : {"",
                                   "?lat=37.5",
                                   "?lon=127",
                                   "?lat=&lon=127",
                                   "?lat=37.5&lon=",
                                   "?lat=abc&lon=127",
                                   "?lat=1e1&lon=127",
                                   "?lat=0x10&lon=127",
                                   "?lat=nan&lon=127",
                                   "?lat=inf&lon=127",
                                   "?lat=1.2.3&lon=127",
                                   "?lat=--1&lon=127",
                                   "?lat=.&lon=127",
                                   "?lat=-&lon=127",
                                   "?lat=%2037&lon=127",
                                   "?lat=37,5&lon=127",
                                   "?lat=90.01&lon=0",
                                   "?lat=-90.5&lon=0",
                                   "?lat=0&lon=180.001",
                                   "?lat=0&lon=-181",
                                   "?lat=0000000000000000000000000000000001&lon=0"})
        EXPECT_EQ(get("/v1/weather" + std::string(query)), refused) << query;
    EXPECT_TRUE(upstream().received().empty());
}

TEST_F(WeatherRouteTest, ServicesAreAskedForThePlaceRoundedToHundredths) {
    struct Case {
        std::string_view lat, lon, latitude, longitude;
    };
    const Case cases[] = {
        {"90", "-180", "90.00", "-180.00"},         {"-90", "180", "-90.00", "180.00"},
        {"%2B1.005", "2.", "1.00", "2.00"},         {"-0.004", ".5", "0.00", "0.50"},
        {"33.456", "-126.994", "33.46", "-126.99"},
    };
    // Unanswered forecasts (the fake's 404) are never kept, so each case asks again.
    for (const Case& c : cases) {
        upstream().reset();
        EXPECT_EQ(weather(c.lat, c.lon), expectedJson("200 OK", R"({"error":"http","status":404})"))
            << c.lat << "," << c.lon;
        const auto seen = upstream().received();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].target, "/v1/forecast?latitude=" + std::string(c.latitude) +
                                      "&longitude=" + std::string(c.longitude) +
                                      "&current=temperature_2m,weather_code"
                                      "&hourly=temperature_2m,weather_code"
                                      "&daily=temperature_2m_max,temperature_2m_min"
                                      "&timezone=auto&forecast_days=2");
    }
}

TEST_F(WeatherRouteTest, AnswerJoinsForecastAndDustAndIsKeptForNearbyPlaces) {
    upstream().on(std::string(kForecastPath), FakeReply::json(forecastBody("-1.5")));
    upstream().on(std::string(kAirPath), FakeReply::json(std::string(kAirBody)));
    const std::string want = expectedJson(
        "200 OK", R"({"temp":-1.5,"code":3,"min":-5.0,"max":4.2,"pm10":41.0,"pm25":17.5,)"
                  R"("time":"2026-12-16T09:15","hours":[]})");
    EXPECT_EQ(weather("37.5665", "126.978"), want);
    // Within the same hundredth of a degree: the same place.
    EXPECT_EQ(weather("37.571", "126.9812"), want);
    const auto seen = upstream().received();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].target, "/v1/air-quality?latitude=37.57&longitude=126.98&current=pm10,pm2_5");
    for (const auto& request : seen)
        EXPECT_EQ(request.header("user-agent"), "Hubora/0.1");
}

TEST_F(WeatherRouteTest, MissingDustReadingsAreNullAndNotKept) {
    upstream().on(std::string(kForecastPath), FakeReply::json(forecastBody("12")));
    const std::string noDust = expectedJson(
        "200 OK", R"({"temp":12.0,"code":3,"min":-5.0,"max":4.2,"pm10":null,"pm25":null,)"
                  R"("time":"2026-12-16T09:15","hours":[]})");
    // The air-quality service fails (the fake's 404 for an unknown path), then comes back.
    EXPECT_EQ(weather("35.1", "129.04"), noDust);
    EXPECT_EQ(weather("35.1", "129.04"), noDust);
    EXPECT_EQ(upstream().receivedAt(kForecastPath).size(), 2u);
    upstream().on(std::string(kAirPath),
                  FakeReply::json(R"({"current":{"pm10":null,"pm2_5":"8"}})"));
    // A reading the service had no figures for is a null too, and such an answer is kept.
    EXPECT_EQ(weather("35.1", "129.04"), noDust);
    EXPECT_EQ(weather("35.1", "129.04"), noDust);
    EXPECT_EQ(upstream().receivedAt(kForecastPath).size(), 3u);
    EXPECT_EQ(upstream().receivedAt(kAirPath).size(), 3u);
}

TEST_F(WeatherRouteTest, TwelveHoursFromTheForecastsCurrentHour) {
    upstream().on(std::string(kAirPath), FakeReply::json(std::string(kAirBody)));
    struct Case {
        std::string hourly;
        std::string_view hours;
    };
    const Case cases[] = {
        // Two days from midnight: the hour of 09:15 and the eleven after it, into the night.
        {hourlySeries(0, 48),
         R"([{"time":"09:00","temp":9.5,"code":0},{"time":"10:00","temp":10.5,"code":1},)"
         R"({"time":"11:00","temp":11.5,"code":2},{"time":"12:00","temp":12.5,"code":0},)"
         R"({"time":"13:00","temp":13.5,"code":1},{"time":"14:00","temp":14.5,"code":2},)"
         R"({"time":"15:00","temp":15.5,"code":0},{"time":"16:00","temp":16.5,"code":1},)"
         R"({"time":"17:00","temp":17.5,"code":2},{"time":"18:00","temp":18.5,"code":0},)"
         R"({"time":"19:00","temp":19.5,"code":1},{"time":"20:00","temp":20.5,"code":2}])"},
        // A series that ends early gives what it has.
        {hourlySeries(8, 3),
         R"([{"time":"09:00","temp":9.5,"code":1},{"time":"10:00","temp":10.5,"code":2}])"},
        // One without the current hour gives none.
        {hourlySeries(10, 20), "[]"},
        // A damaged hour ends the list there.
        {R"({"time":["2026-12-16T09:00","2026-12-16T10:00"],"temperature_2m":[1,null],)"
         R"("weather_code":[3,3]})",
         R"([{"time":"09:00","temp":1.0,"code":3}])"},
        {R"({"time":["2026-12-16T09:00"],"temperature_2m":[1]})", "[]"},
    };
    const char* lats[] = {"-1.01", "-1.02", "-1.03", "-1.04", "-1.05"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        upstream().on(std::string(kForecastPath),
                      FakeReply::json(forecastBody("1", cases[i].hourly)));
        EXPECT_EQ(weather(lats[i], "3"),
                  expectedJson("200 OK", R"({"temp":1.0,"code":3,"min":-5.0,"max":4.2,)"
                                         R"("pm10":41.0,"pm25":17.5,"time":"2026-12-16T09:15",)"
                                         R"("hours":)" +
                                             std::string(cases[i].hours) + "}"))
            << cases[i].hourly;
    }
}

TEST_F(WeatherRouteTest, ForecastFailuresAreToldAndNotKept) {
    upstream().on(std::string(kAirPath), FakeReply::json(std::string(kAirBody)));
    FakeReply cut = FakeReply::json(forecastBody("1"));
    cut.ending = FakeReply::Ending::Cut;
    cut.sendBytes = 20;
    struct Case {
        FakeReply forecast;
        std::string_view answer;
    };
    const Case cases[] = {
        {FakeReply::json("{}", 503), R"({"error":"http","status":503})"},
        {FakeReply::json("<html>busy</html>"), R"({"error":"network"})"},
        {cut, R"({"error":"network"})"},
        {FakeReply::json(R"({"current":{"temperature_2m":1,"weather_code":3.5,"time":"t"},)"
                         R"("daily":{"temperature_2m_max":[2],"temperature_2m_min":[0]}})"),
         R"({"error":"network"})"},
        {FakeReply::json(R"({"current":{"temperature_2m":1,"weather_code":3,"time":"t"},)"
                         R"("daily":{"temperature_2m_max":[],"temperature_2m_min":[0]}})"),
         R"({"error":"network"})"},
    };
    for (const Case& c : cases) {
        upstream().on(std::string(kForecastPath), c.forecast);
        EXPECT_EQ(weather("-33.87", "151.21"), expectedJson("200 OK", c.answer)) << c.answer;
    }
    EXPECT_EQ(upstream().receivedAt(kForecastPath).size(), std::size(cases));
    // Without a forecast the dust readings are not asked for.
    EXPECT_TRUE(upstream().receivedAt(kAirPath).empty());
    EXPECT_EQ(getFrom(unreachableServer(), "/v1/weather?lat=1&lon=2"),
              expectedJson("200 OK", R"({"error":"network"})"));
}

} // namespace
} // namespace hubora::test
