// Each test uses user names of its own: the contribution cache lives as long as the test process.
#include "support/gateway_server.h"

namespace hubora::test {
namespace {

constexpr std::string_view kEmpty = R"({"days":[],"total":""})";

class ContributionsRouteTest : public GatewayRouteTest {};

TEST_F(ContributionsRouteTest, InvalidUsersAreNotFetched) {
    for (std::string_view target :
         {"/v1/github", "/v1/github?user=", "/v1/github?user=a_b", "/v1/github?user=a.b",
          "/v1/github?user=a+b", "/v1/github?user=..%2Fx",
          "/v1/github?user=abcdefghijabcdefghijabcdefghijabcdefghijk"})
        EXPECT_EQ(get(target), expectedJson("200 OK", kEmpty)) << target;
    EXPECT_TRUE(upstream().received().empty());
}

TEST_F(ContributionsRouteTest, PageIsReadAndCached) {
    upstream().on("/users/octo-cat/contributions",
                  FakeReply::json("<h2>\n  1,024\n  contributions\n</h2>"
                                  R"(<td data-date="2024-03-02" data-level="2"></td>)"
                                  R"(<td data-date="2024-03-01" data-level="3"></td>)"));
    const std::string want = expectedJson(
        "200 OK",
        R"({"days":[{"d":"2024-03-01","l":3},{"d":"2024-03-02","l":2}],"total":"1,024"})");
    EXPECT_EQ(get("/v1/github?user=octo-cat"), want);
    EXPECT_EQ(get("/v1/github?user=octo-cat"), want);
    const auto seen = upstream().received();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].header("user-agent"), "Mozilla/5.0 (Windows NT 10.0; Win64; x64)");
}

TEST_F(ContributionsRouteTest, FailuresAreToldAndTheNextRequestFetchesAgain) {
    // The fake answers 404 for every path it was not given.
    const std::string missing =
        expectedJson("200 OK", R"({"days":[],"total":"","error":"http","status":404})");
    EXPECT_EQ(get("/v1/github?user=nobody"), missing);
    EXPECT_EQ(get("/v1/github?user=nobody"), missing);
    EXPECT_EQ(upstream().received().size(), 2u);

    FakeReply cut = FakeReply::json(R"(<td data-date="2024-03-01" data-level="3"></td>)");
    cut.ending = FakeReply::Ending::Cut;
    cut.sendBytes = 10;
    upstream().on("/users/cut/contributions", cut);
    const std::string network =
        expectedJson("200 OK", R"({"days":[],"total":"","error":"network"})");
    EXPECT_EQ(get("/v1/github?user=cut"), network);
    EXPECT_EQ(getFrom(unreachableServer(), "/v1/github?user=x"), network);

    upstream().on("/users/nobody/contributions", FakeReply::json("<h2>7 contributions</h2>"));
    const std::string found = expectedJson("200 OK", R"({"days":[],"total":"7"})");
    EXPECT_EQ(get("/v1/github?user=nobody"), found);
    EXPECT_EQ(get("/v1/github?user=nobody"), found);
    EXPECT_EQ(upstream().receivedAt("/users/nobody/contributions").size(), 3u);
}

TEST_F(ContributionsRouteTest, AFinalRedirectIsAFailureAndNotKept) {
    // A redirect without a place to go to is the final answer: nothing was fetched.
    for (const int status : {300, 301, 302}) {
        const std::string user = "moved" + std::to_string(status);
        upstream().on(
            "/users/" + user + "/contributions",
            FakeReply::json(R"(<td data-date="2024-03-01" data-level="3"></td>)", status));
        const std::string told =
            expectedJson("200 OK", R"({"days":[],"total":"","error":"http","status":)" +
                                       std::to_string(status) + "}");
        EXPECT_EQ(get("/v1/github?user=" + user), told) << status;
        EXPECT_EQ(get("/v1/github?user=" + user), told) << status;
        EXPECT_EQ(upstream().receivedAt("/users/" + user + "/contributions").size(), 2u) << status;
    }
    // Followed redirects still lead to the page.
    upstream().on("/users/hop/contributions",
                  FakeReply::redirect(upstream().base() + "/users/hop-target/contributions"));
    upstream().on("/users/hop-target/contributions", FakeReply::json("<h2>5 contributions</h2>"));
    EXPECT_EQ(get("/v1/github?user=hop"), expectedJson("200 OK", R"({"days":[],"total":"5"})"));
}
} // namespace
} // namespace hubora::test
