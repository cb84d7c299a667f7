#include "platform/files.h"
#include "settings/background_routes.h"
#include "support/handler_call.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hubora::test {
namespace {

using namespace std::string_literals;

// Each with bytes that are not UTF-8, which must come back exactly as they went.
const std::string kPng = "\x89PNG\r\n\x1a\n\xff\x00\xfe"s;
const std::string kJpeg = "\xff\xd8\xff\xe0\x00\x10JFIF\x00\xc3"s;
const std::string kWebp = "RIFF\x10\x00\x00\x00WEBPVP8 \xff"s;

class BackgroundRouteTest : public ::testing::Test {
protected:
    std::string post(std::string_view body) {
        return call("POST /v1/background HTTP/1.1\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n" + std::string(body));
    }
    std::string get() { return call("GET /v1/background HTTP/1.1\r\nHost: localhost\r\n\r\n"); }
    std::string call(std::string_view request) {
        return answerOf(handleBackground, server_.agent().settings, request);
    }
    static std::string picture(std::string_view type, std::string_view bytes) {
        return "HTTP/1.1 200 OK\r\nContent-Type: " + std::string(type) +
               "\r\nAccess-Control-Allow-Origin: *\r\nCache-Control: no-cache\r\n"
               "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'; sandbox\r\n"
               "X-Content-Type-Options: nosniff\r\nContent-Length: " +
               std::to_string(bytes.size()) + "\r\nConnection: close\r\n\r\n" + std::string(bytes);
    }
    const std::string notFound = rawJsonAnswer("404 Not Found", R"({"error":"background"})");
    const std::string ok = rawJsonAnswer("200 OK", R"({"ok":true})");
    const std::string refused = rawJsonAnswer("200 OK", R"({"ok":false})");

    TestAgent server_;
};

TEST_F(BackgroundRouteTest, APictureIsKeptAndServedAsTheTypeItsBytesShow) {
    EXPECT_EQ(get(), notFound);
    const struct {
        std::string bytes, type;
    } cases[] = {{kPng, "image/png"}, {kJpeg, "image/jpeg"}, {kWebp, "image/webp"}};
    for (const auto& c : cases) {
        EXPECT_EQ(post(c.bytes), ok) << c.type;
        EXPECT_EQ(get(), picture(c.type, c.bytes)) << c.type;
    }
}

TEST_F(BackgroundRouteTest, WhatIsNotOneOfThosePicturesChangesNothing) {
    ASSERT_EQ(post(kPng), ok);
    for (const std::string& body :
         {"not a picture"s, "GIF89a\x01\x00"s, "BM\x36\0\0\0"s, "\0\0\x01\0"s,
          R"(<svg xmlns="http://www.w3.org/2000/svg"><script>alert(1)</script></svg>)"s,
          // A WebP header without its kind.
          "RIFF\x10\x00\x00\x00WAVE"s})
        EXPECT_EQ(post(body), refused) << body;
    // Over 16 MiB, refused before a byte of it is read; and a body that stops short.
    EXPECT_EQ(call("POST /v1/background HTTP/1.1\r\nContent-Length: 16777217\r\n\r\n" + kJpeg),
              refused);
    EXPECT_EQ(call("POST /v1/background HTTP/1.1\r\nContent-Length: 100\r\n\r\n" + kJpeg), refused);
    EXPECT_EQ(get(), picture("image/png", kPng));
}

TEST_F(BackgroundRouteTest, AnEmptyBodyRemovesThePicture) {
    ASSERT_EQ(post(kJpeg), ok);
    EXPECT_EQ(post(""), ok);
    EXPECT_EQ(get(), notFound);
    EXPECT_FALSE(std::filesystem::exists(server_.dataDir().file("background")));
    // Nothing to remove is no failure either.
    EXPECT_EQ(post(""), ok);
}

TEST_F(BackgroundRouteTest, AFileChangedByHandIntoSomethingElseIsNoPicture) {
    ASSERT_TRUE(writeFile(server_.dataDir().file("background"), "<svg></svg>"));
    EXPECT_EQ(get(), notFound);
}

} // namespace
} // namespace hubora::test
