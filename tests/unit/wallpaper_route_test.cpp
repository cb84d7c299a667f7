#include "core/paths.h"
#include "platform/files.h"
#include "shell/shell_routes.h"
#include "support/handler_call.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

using namespace std::string_literals;

std::string imageAnswer(std::string_view type, std::string_view bytes) {
    return "HTTP/1.1 200 OK\r\nContent-Type: " + std::string(type) +
           "\r\nAccess-Control-Allow-Origin: *\r\nCache-Control: no-cache\r\n"
           "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'; sandbox\r\n"
           "X-Content-Type-Options: nosniff\r\nContent-Length: " +
           std::to_string(bytes.size()) + "\r\nConnection: close\r\n\r\n" + std::string(bytes);
}

TEST(WallpaperRouteTest, PictureIsServedAsTheTypeItsBytesShow) {
    TestAgent server;
    const auto folder = freshTempDir();
    const std::string jpeg = "\xff\xd8\xff\xe0"s + std::string(40'000, '\x11');
    const std::string bmp = "BM\x36\0\0\0"s;
    struct Case {
        std::string name, bytes, type;
    };
    // Windows names its converted wallpaper without an extension; names say nothing here.
    const Case cases[] = {
        {"TranscodedWallpaper", jpeg, "image/jpeg"},
        {"배경.png", "\x89PNG\r\n\x1a\n\0"s, "image/png"},
        {"old.bmp", bmp, "image/bmp"},
    };
    for (const Case& c : cases) {
        const auto path = folder / pathFromUtf8(c.name);
        ASSERT_TRUE(writeFile(path, c.bytes));
        server.desktop().setWallpaper(path);
        EXPECT_EQ(answerOf(handleWallpaper, server.agent().shell, "GET", "/v1/wallpaper"),
                  imageAnswer(c.type, c.bytes))
            << c.name;
    }
}

TEST(WallpaperRouteTest, NoPictureThatCanBeShownIsNotFound) {
    TestAgent server;
    const auto folder = freshTempDir();
    ASSERT_TRUE(writeFile(folder / "notes.jpg", "not a picture"));
    ASSERT_TRUE(writeFile(folder / "huge.jpg", "\xff\xd8\xff\xe0"));
    // Sparse: over the bound without costing the disk anything.
    std::filesystem::resize_file(folder / "huge.jpg", 64 * 1024 * 1024 + 1);
    const std::string notFound = rawJsonAnswer("404 Not Found", R"({"error":"wallpaper"})");
    for (const std::optional<std::filesystem::path>& path :
         {std::optional<std::filesystem::path>(), std::optional(folder / "missing.jpg"),
          std::optional(folder / "notes.jpg"), std::optional(folder / "huge.jpg"),
          std::optional(folder)}) {
        server.desktop().setWallpaper(path);
        EXPECT_EQ(answerOf(handleWallpaper, server.agent().shell, "GET", "/v1/wallpaper"), notFound)
            << (path ? pathToUtf8(*path) : "none");
    }
}

} // namespace
} // namespace hubora::test
