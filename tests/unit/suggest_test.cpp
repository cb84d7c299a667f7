#include "support/gateway_server.h"

namespace hubora::test {
namespace {

class SuggestTest : public GatewayRouteTest {};

TEST_F(SuggestTest, BlankQueriesAnswerEmptyWithoutAsking) {
    for (std::string_view target : {"/v1/suggest", "/v1/suggest?q=", "/v1/suggest?q=+%20%09"})
        EXPECT_EQ(get(target), expectedJson("200 OK", "[]")) << target;
    EXPECT_TRUE(upstream().received().empty());
}

TEST_F(SuggestTest, AsksWithTheEncodedQueryAndBrowserAgent) {
    get("/v1/suggest?q=+%EB%82%A0%EC%94%A8+a&b");
    const auto seen = upstream().received();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].target, "/complete/search?client=firefox&hl=ko&q=%20%EB%82%A0%EC%94%A8%20a");
    EXPECT_EQ(seen[0].header("user-agent"), "Mozilla/5.0");
}

TEST_F(SuggestTest, AsksTheServiceOfTheEngine) {
    struct Case {
        std::string_view engine;
        std::string_view target;
    };
    const Case cases[] = {
        {"naver", "/nx/ac?of=os&ie=UTF-8&oe=UTF-8&q=a%20b"},
        {"bing", "/osjson.aspx?query=a%20b"},
        {"google", "/complete/search?client=firefox&hl=ko&q=a%20b"},
        {"daum", "/complete/search?client=firefox&hl=ko&q=a%20b"},
        // Matched exactly, as every command word is.
        {"Naver", "/complete/search?client=firefox&hl=ko&q=a%20b"},
    };
    for (const auto& c : cases) {
        upstream().reset();
        upstream().on(std::string(c.target.substr(0, c.target.find('?'))),
                      FakeReply::json(R"(["a b",["a b c"]])"));
        EXPECT_EQ(get("/v1/suggest?q=a+b&engine=" + std::string(c.engine)),
                  expectedJson("200 OK", R"(["a b c"])"))
            << c.engine;
        const auto seen = upstream().received();
        ASSERT_EQ(seen.size(), 1u) << c.engine;
        EXPECT_EQ(seen[0].target, c.target) << c.engine;
    }
}

TEST_F(SuggestTest, KeepsUpToTenStringsOfTheSecondElement) {
    struct Case {
        FakeReply reply;
        std::string_view answer;
    };
    const Case cases[] = {
        // Control characters are dropped from what the service says, quotes kept.
        {FakeReply::json(R"(["q",["a",1,"b",null,{"c":1},"c\"\n"]])"), R"(["a","b","c\""])"},
        {FakeReply::json(R"(["q",["1","2","3","4","5","6","7","8","9","10","11","12","13"]])"),
         R"(["1","2","3","4","5","6","7","8","9","10"])"},
        {FakeReply::json(R"(["q",[1,2]])"), "[]"},
        {FakeReply::json(R"(["q","a"])"), "[]"},
        {FakeReply::json(R"(["q"])"), "[]"},
        {FakeReply::json(R"({"1":["a"]})"), "[]"},
        {FakeReply::json("not json"), "[]"},
        {FakeReply::json(R"(["q",["a"]])", 500), "[]"},
        {FakeReply::gzipped(R"(["q",["\uc548\ub155"]])"), "[\"\xEC\x95\x88\xEB\x85\x95\"]"},
    };
    for (const auto& c : cases) {
        upstream().on("/complete/search", c.reply);
        EXPECT_EQ(get("/v1/suggest?q=x"), expectedJson("200 OK", c.answer)) << c.reply.body;
    }
    EXPECT_EQ(getFrom(unreachableServer(), "/v1/suggest?q=x"), expectedJson("200 OK", "[]"));
}

} // namespace
} // namespace hubora::test
