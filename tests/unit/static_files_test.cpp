#include "server/static_files.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

const Asset kAssets[] = {
    {"assets/app-1.css", "body{}"},
    {"assets/app-1.js", "export{}"},
    {"index.html", "<!doctype html>"},
    {"logo.svg", "<svg/>"},
};

TestServer& pageServer() {
    static auto* server = new TestServer(kAssets);
    return *server;
}

std::string page(std::string_view type, std::string_view cache, std::string_view body) {
    // Only the page itself carries the framing rule.
    const std::string policy =
        type.starts_with("text/html") ? "\r\nContent-Security-Policy: frame-ancestors 'self'" : "";
    return "HTTP/1.1 200 OK\r\nContent-Type: " + std::string(type) +
           "\r\nCache-Control: " + std::string(cache) + policy +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           std::string(body);
}

TEST(StaticFilesTest, PathsSelectFilesOrThePageShell) {
    const std::string shell = page("text/html; charset=utf-8", "no-cache", "<!doctype html>");
    const struct {
        std::string_view path;
        std::string expected;
    } cases[] = {
        {"/", shell},
        {"///", shell},
        {"/settings/deep/link", shell},
        {"/v1", shell},
        {"/ASSETS/app-1.css", shell},
        {"/assets/../index.html", shell},
        {"/assets/app-1.css", page("text/css; charset=utf-8", "public, max-age=604800", "body{}")},
        {"//assets/app-1.js",
         page("text/javascript; charset=utf-8", "public, max-age=604800", "export{}")},
        {"/assets\\app-1.js",
         page("text/javascript; charset=utf-8", "public, max-age=604800", "export{}")},
        {"/logo.svg?v=2", page("image/svg+xml", "public, max-age=604800", "<svg/>")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exchange(pageServer().port(), "GET " + std::string(c.path) + " HTTP/1.1\r\n\r\n"),
                  c.expected)
            << c.path;
}

TEST(StaticFilesTest, ContentTypes) {
    const struct {
        std::string_view name, type;
    } cases[] = {
        {"a.html", "text/html; charset=utf-8"},
        {"a.mjs", "text/javascript; charset=utf-8"},
        {"a.png", "image/png"},
        {"a.jpeg", "image/jpeg"},
        {"a.woff2", "font/woff2"},
        {"a.ico", "image/x-icon"},
        {"a.JS", "application/octet-stream"},
        {"README", "application/octet-stream"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(contentTypeFor(c.name), c.type) << c.name;
}

} // namespace
} // namespace hubora::test
