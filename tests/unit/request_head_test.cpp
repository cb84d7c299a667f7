#include "server/request_head.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(RequestHeadTest, TargetSplitsPathAndQuery) {
    const struct {
        std::string_view head, line, path, query;
    } cases[] = {
        {"GET /v1/apps?x=1 HTTP/1.1\r\nHost: a\r\n", "GET /v1/apps?x=1 HTTP/1.1", "/v1/apps",
         "x=1"},
        {"GET  /a?b?c#d  HTTP/1.1", "GET  /a?b?c#d  HTTP/1.1", "/a", "b?c#d"},
        {"GET", "GET", "/", ""},
        {"", "", "/", ""},
        {"POST /v1/%2Fx HTTP/1.1\n", "POST /v1/%2Fx HTTP/1.1", "/v1/%2Fx", ""},
    };
    for (const auto& c : cases) {
        const RequestHead h = parseRequestHead(c.head);
        EXPECT_EQ(h.requestLine, c.line) << c.head;
        EXPECT_EQ(h.path, c.path) << c.head;
        EXPECT_EQ(h.query, c.query) << c.head;
    }
}

TEST(RequestHeadTest, FieldsAreCaseInsensitiveFirstWinsAndEndAtTheHeadsEnd) {
    const RequestHead h = parseRequestHead(
        "POST /v1/data HTTP/1.1\r\nORIGIN:  http://LocalHost:3000 \r\nOrigin: http://second\r\n"
        "no colon\r\n: no name\r\nContent-Length: 12\r\n\r\nHost: evil.example\r\n");
    EXPECT_EQ(h.field("origin"), "http://LocalHost:3000");
    EXPECT_EQ(h.field("content-length"), "12");
    EXPECT_TRUE(h.strayLine);
    // A body line is never a header, and neither is the request line.
    EXPECT_EQ(h.field("host"), std::nullopt);
    EXPECT_EQ(parseRequestHead("origin: x\r\n\r\n").field("origin"), std::nullopt);
    EXPECT_FALSE(parseRequestHead("GET / HTTP/1.1\nA: 1\n\n").strayLine);
}

TEST(RequestHeadTest, RepeatedFieldsAgreeOnlyWhenEveryValueIsTheSame) {
    const RequestHead h = parseRequestHead(
        "POST / HTTP/1.1\r\nContent-Length: 5\r\nX: a\r\ncontent-length:5 \r\nX: b\r\n"
        "Y: 1\r\n\r\nX: a\r\n");
    EXPECT_TRUE(h.fieldsAgree("content-length"));
    EXPECT_FALSE(h.fieldsAgree("x"));
    EXPECT_TRUE(h.fieldsAgree("y"));
    EXPECT_TRUE(h.fieldsAgree("absent"));
    EXPECT_EQ(h.field("x"), "a");
}

TEST(RequestHeadTest, HeadEndsAtItsFirstEmptyLine) {
    const struct {
        std::string_view bytes;
        std::size_t from, end;
    } cases[] = {
        {"GET / HTTP/1.1\r\nA: 1\r\n\r\nbody", 0, 24},
        {"GET / HTTP/1.1\n\nbody", 0, 16},
        {"GET / HTTP/1.1\r\n\nbody", 0, 17},
        {"GET / HTTP/1.1\r\nA: 1\r\n", 0, std::string_view::npos},
        {"GET / HTTP/1.1\r\nA: 1\r\n\r", 0, std::string_view::npos},
        // Searching on from a little before what was new still finds an end split across reads.
        {"GET / HTTP/1.1\r\nA: 1\r\n\r\n", 21, 24},
        {"", 0, std::string_view::npos},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findHeadEnd(c.bytes, c.from), c.end) << c.bytes;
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
