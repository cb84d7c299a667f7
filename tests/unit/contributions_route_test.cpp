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

TEST_F(ContributionsRouteTest, FailuresAreEmptyAndCached) {
    EXPECT_EQ(get("/v1/github?user=nobody"), expectedJson("200 OK", kEmpty));
    EXPECT_EQ(get("/v1/github?user=nobody"), expectedJson("200 OK", kEmpty));
    EXPECT_EQ(upstream().received().size(), 1u);
    EXPECT_EQ(getFrom(unreachableServer(), "/v1/github?user=x"), expectedJson("200 OK", kEmpty));
}

} // namespace
} // namespace hubora::test
