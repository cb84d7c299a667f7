// Each test uses addresses of its own: the calendar cache lives as long as the test process.
#include "gateway/answer_limit.h"
#include "gateway/gateway.h"
#include "gateway/gateway_routes.h"
#include "support/gateway_server.h"
#include "support/handler_call.h"
#include "support/hostile_inputs.h"

namespace hubora::test {
namespace {

constexpr std::string_view kCalendar = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n"
                                       "DTSTART:20240320T003000Z\r\nSUMMARY:Standup\r\n"
                                       "END:VEVENT\r\nEND:VCALENDAR\r\n";
constexpr std::string_view kStandup =
    R"({"events":[{"date":"2024-03-20","time":"09:30","title":"Standup"}]})";

class CalendarRouteTest : public GatewayRouteTest {
protected:
    void SetUp() override {
        GatewayRouteTest::SetUp();
        // A computer in Seoul on Friday 15 March 2024.
        gatewayServer().agent().gateway.localClock =
            LocalClock{[] {
                           return LocalDateTime{2024, 3, 15, 12, 0};
                       },
                       fixedOffsetZone(9 * 3600)};
    }
    std::string ics(std::string_view pathAndQuery, std::string_view extra = "") {
        return get("/v1/ics?url=" + upstream().base() + std::string(pathAndQuery) +
                   std::string(extra));
    }
};

TEST_F(CalendarRouteTest, OnlyWebAndWebcalAddressesAreFetched) {
    for (std::string_view target : {"/v1/ics", "/v1/ics?url=ftp://x", "/v1/ics?url=WEBCAL://x"})
        EXPECT_EQ(get(target), expectedJson("200 OK", R"({"events":[]})")) << target;
    EXPECT_TRUE(upstream().received().empty());
}

TEST_F(CalendarRouteTest, EventsAreAnsweredAndCached) {
    upstream().on("/cal", FakeReply::json(std::string(kCalendar)));
    EXPECT_EQ(ics("/cal"), expectedJson("200 OK", kStandup));
    EXPECT_EQ(ics("/cal"), expectedJson("200 OK", kStandup));
    const auto seen = upstream().received();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].header("user-agent"), "Hubora/0.1");
}

TEST_F(CalendarRouteTest, FreshRefetchesAndReplacesTheCachedAnswer) {
    upstream().on("/fresh", FakeReply::json(std::string(kCalendar)));
    EXPECT_EQ(ics("/fresh"), expectedJson("200 OK", kStandup));
    upstream().on("/fresh", FakeReply::json("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"));
    EXPECT_EQ(ics("/fresh"), expectedJson("200 OK", kStandup));
    EXPECT_EQ(ics("/fresh", "&fresh=1"), expectedJson("200 OK", R"({"events":[]})"));
    EXPECT_EQ(ics("/fresh"), expectedJson("200 OK", R"({"events":[]})"));
    // Only exactly "1" bypasses the cache.
    EXPECT_EQ(ics("/fresh", "&fresh=true"), expectedJson("200 OK", R"({"events":[]})"));
    EXPECT_EQ(upstream().received().size(), 2u);
}

TEST_F(CalendarRouteTest, ErrorsAreToldAndNeverCached) {
    upstream().on("/404", FakeReply::json("nope", 404));
    upstream().on("/html", FakeReply::json("<html>calendar</html>"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ics("/404"),
                  expectedJson("200 OK", R"({"events":[],"error":"http","status":404})"));
        EXPECT_EQ(ics("/html"), expectedJson("200 OK", R"({"events":[],"error":"notics"})"));
    }
    EXPECT_EQ(upstream().received().size(), 4u);
    EXPECT_EQ(getFrom(unreachableServer(), "/v1/ics?url=http://127.0.0.1:1/cal"),
              expectedJson("200 OK", R"({"events":[],"error":"network"})"));
}

TEST_F(CalendarRouteTest, WebcalBecomesHttpsOnlyAtItsFirstOccurrence) {
    upstream().on("/sub", FakeReply::json(std::string(kCalendar)));
    // Only the first "webcal://" changes, wherever it stands.
    EXPECT_EQ(ics("/sub%3Fa=webcal://x%26b=webcal://y"), expectedJson("200 OK", kStandup));
    const auto seen = upstream().received();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].target, "/sub?a=https://x&b=webcal://y");
    // A webcal address is fetched over TLS, which the plain fake cannot speak.
    const std::string authority = upstream().base().substr(std::string_view("http://").size());
    EXPECT_EQ(get("/v1/ics?url=webcal://" + authority + "/sub"),
              expectedJson("200 OK", R"({"events":[],"error":"network"})"));
}

TEST_F(CalendarRouteTest, HostileCalendarsGiveBoundedAnswersKeptOnce) {
    upstream().on("/flood", FakeReply::json(fixtures::controlTitleCalendar()));
    upstream().on("/long", FakeReply::json(fixtures::longTitleCalendar()));
    const std::string flood = ics("/flood");
    EXPECT_LT(flood.size(), 446u * 64 + 512);
    EXPECT_NE(flood.find(R"("title":"Floodend")"), std::string::npos);
    EXPECT_LE(ics("/long").size(), kAnswerLimit + 512);

    Gateway& gateway = gatewayServer().agent().gateway;
    const std::string target = "/v1/ics?url=" + upstream().base() + "/long";
    ApiRequest first = requestOf(simpleRequest("GET", target));
    ApiRequest second = requestOf(simpleRequest("GET", target));
    const Answer a = handleIcs(first, gateway);
    const Answer b = handleIcs(second, gateway);
    EXPECT_EQ(a.body.bytes().data(), b.body.bytes().data());
    EXPECT_EQ(upstream().received().size(), 2u);
}
} // namespace
} // namespace hubora::test
