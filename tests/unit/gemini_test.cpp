#include "agent/routes.h"
#include "support/gateway_server.h"
#include "support/handler_call.h"

#include <nlohmann/json.hpp>

namespace hubora::test {
namespace {

const std::string kDefaultPath = "/v1beta/models/gemini-flash-lite-latest:generateContent";

class GeminiTest : public GatewayRouteTest {};

TEST_F(GeminiTest, AKeyIsRequiredBeforeTheBodyIsRead) {
    const std::string keyError = expectedJson("400 Bad Request", R"({"error":"key"})");
    EXPECT_EQ(postTo(gatewayServer(), "/v1/gemini", "{}"), keyError);
    EXPECT_EQ(postTo(gatewayServer(), "/v1/gemini?key=&model=m", "{}"), keyError);
    // A body that never comes is not waited for.
    EXPECT_EQ(answerOf(dispatch, gatewayServer().agent(),
                       "POST /v1/gemini HTTP/1.1\r\nContent-Length: 5000\r\n\r\n{"),
              keyError);
    EXPECT_TRUE(upstream().received().empty());
}

TEST_F(GeminiTest, AnOversizedBodyIsRefusedUnread) {
    EXPECT_EQ(answerOf(dispatch, gatewayServer().agent(),
                       "POST /v1/gemini?key=k HTTP/1.1\r\nContent-Length: 16777217\r\n\r\n{}"),
              expectedJson("400 Bad Request", R"({"error":"body"})"));
    EXPECT_TRUE(upstream().received().empty());
}

// What came of a body the client stopped sending is never forwarded as if it were the whole.
TEST_F(GeminiTest, ABodyCutShortIsRefusedAndNeverForwarded) {
    upstream().on(kDefaultPath, FakeReply::json(R"({"candidates":[]})"));
    EXPECT_EQ(answerOf(dispatch, gatewayServer().agent(),
                       "POST /v1/gemini?key=k HTTP/1.1\r\nContent-Length: 5000\r\n\r\n"
                       R"({"contents":[{"parts":[{"text":"hi"}]}]})"),
              expectedJson("400 Bad Request", R"({"error":"body"})"));
    EXPECT_TRUE(upstream().received().empty());
}

TEST_F(GeminiTest, TheBodyIsPostedAsJsonByteForByte) {
    upstream().on(kDefaultPath, FakeReply::json(R"({"candidates":[]})"));
    const std::string body =
        R"({"contents":[{"parts":[{"text":"안녕 \"hi\""}]}],"generationConfig":{}})" +
        std::string(100000, ' ');
    EXPECT_EQ(
        postTo(gatewayServer(), "/v1/gemini?key=AIza-k_1.x", body, "Content-Type: text/plain\r\n"),
        expectedJson("200 OK", R"({"candidates":[]})"));
    const auto seen = upstream().received();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, kDefaultPath + "?key=AIza-k_1.x");
    EXPECT_EQ(seen[0].header("content-type"), "application/json");
    EXPECT_EQ(seen[0].headerCount("content-type"), 1u);
    EXPECT_EQ(seen[0].body, body);
}

TEST_F(GeminiTest, TheModelAndKeyAreEncodedIntoTheUrl) {
    postTo(gatewayServer(), "/v1/gemini?key=a%2Fb%26c&model=gemini-2.0-flash", "");
    postTo(gatewayServer(), "/v1/gemini?key=k&model=../x", "");
    const auto seen = upstream().received();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].target, "/v1beta/models/gemini-2.0-flash:generateContent?key=a%2Fb%26c");
    EXPECT_EQ(seen[0].body, "");
    EXPECT_EQ(seen[1].target, "/v1beta/models/..%2Fx:generateContent?key=k");
}

TEST_F(GeminiTest, ApiErrorsArePassedOn) {
    const std::string quota = R"({"error":{"code":429,"message":"Resource has been exhausted"}})";
    upstream().on(kDefaultPath, FakeReply::json(quota, 429));
    EXPECT_EQ(postTo(gatewayServer(), "/v1/gemini?key=k", "{}"), expectedJson("429 Error", quota));
}

TEST_F(GeminiTest, ATransportFailureIsDescribedWithoutTheKey) {
    const std::string answer =
        postTo(unreachableServer(), "/v1/gemini?key=SECRET-KEY-123&model=m", "{}");
    const std::string head = expectedJson("502 Bad Gateway", "");
    ASSERT_EQ(answer.substr(0, answer.find("Content-Length")),
              head.substr(0, head.find("Content-Length")));
    const std::string body = answer.substr(answer.find("\r\n\r\n") + 4);
    ASSERT_EQ(body.rfind(R"({"error":"upstream","detail":")", 0), 0u) << body;
    const auto doc = nlohmann::json::parse(body);
    ASSERT_EQ(doc.size(), 2u);
    const std::string detail = doc.at("detail").get<std::string>();
    EXPECT_FALSE(detail.empty());
    EXPECT_EQ(detail.find_first_of("\"\\"), std::string::npos);
    EXPECT_EQ(body.find("SECRET"), std::string::npos);
    EXPECT_EQ(body.find("generateContent"), std::string::npos);
}

} // namespace
} // namespace hubora::test
