#include "server/request_head.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(RequestHeadTest, TargetSplitsPathAndQuery) {
    const struct {
        std::string_view head, line, path, query;
    } cases[] = {
        {"GET /v1/apps?x=1 HTTP/1.1\r\nHost: a\r\n", "GET /v1/apps?x=1 HTTP/1.1", "/v1/apps", "x=1"},
        {"GET  /a?b?c#d  HTTP/1.1", "GET  /a?b?c#d  HTTP/1.1", "/a", "b?c#d"},
        {"GET", "GET", "/", ""},
        {"", "", "/", ""},
        {"POST /v1/%2Fx HTTP/1.1\n", "POST /v1/%2Fx HTTP/1.1", "/v1/%2Fx", ""},
    };
    for (const auto& c : cases) {
        const RequestTarget t = parseRequestTarget(c.head);
        EXPECT_EQ(t.requestLine, c.line) << c.head;
        EXPECT_EQ(t.path, c.path) << c.head;
        EXPECT_EQ(t.query, c.query) << c.head;
    }
}

TEST(RequestHeadTest, HeaderLookupIsCaseInsensitiveAndStopsAtTheHeadsEnd) {
    const std::string_view head = "POST /v1/data HTTP/1.1\r\nORIGIN:  http://LocalHost:3000 \r\n"
                                  "Content-Length: 12\r\n\r\nOrigin: http://evil.example\r\n";
    EXPECT_EQ(headerValue(head, "origin:"), "http://LocalHost:3000");
    EXPECT_EQ(headerValue(head, "content-length:"), "12");
    // A body line is never a header.
    EXPECT_EQ(headerValue("GET / HTTP/1.1\r\n\r\nHost: evil", "host:"), std::nullopt);
    EXPECT_EQ(headerValue("GET / HTTP/1.1\r\nX: 1", "origin:"), std::nullopt);
}

TEST(RequestHeadTest, QueryDecoding) {
    EXPECT_EQ(queryParam("a=1&b=%41%2b+x%2&b=2", "b"), "A+ x%2");
    EXPECT_EQ(queryParam("flag&x=1", "flag"), std::nullopt);
    EXPECT_EQ(queryParam("x=1", "X"), std::nullopt);
    EXPECT_EQ(queryParam("name=", "name"), "");
    EXPECT_EQ(queryParam("q=%ED%95%9C", "q"), "\xED\x95\x9C");
    EXPECT_EQ(queryParam("q=%FF%", "q"), "\xEF\xBF\xBD%");
    EXPECT_EQ(queryParam("q=a=b", "q"), "a=b");
    EXPECT_EQ(queryParam("", "q"), std::nullopt);
}

} // namespace
} // namespace hubora
