// Paths that would make Windows reach a share or the device namespace are refused by every route
// that takes a path, before anything touches them.
#include "core/json_text.h"
#include "core/paths.h"
#include "gateway/encode_component.h"
#include "platform/files.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

TestServer& pathServer() {
    static auto* server = new TestServer();
    return *server;
}

TEST(NetworkPathsTest, PathRoutesRefuseSharesAndDevices) {
    const auto dir = freshTempDir();
    writeFile(dir / "tool.exe", "x");
    // The same local file, spelled through the device namespace, which Wine resolves too.
    const std::string local = pathToUtf8(dir / "tool.exe");
    const std::string forms[] = {"\\\\?\\" + local,         "\\\\.\\" + local,
                                 "\\??\\" + local,          "\\\\server\\share\\tool.exe",
                                 "//server/share/tool.exe", "\\\\?\\UNC\\server\\share\\tool.exe"};
    auto& server = pathServer();
    server.launcher().reset();
    for (const std::string& path : forms) {
        const std::string query = encodeComponent(path);
        EXPECT_EQ(exchange(server.port(), simpleRequest("POST", "/v1/launch?path=" + query)),
                  rawJsonAnswer("400 Bad Request", R"({"error":"path"})"))
            << path;
        EXPECT_EQ(exchange(server.port(), simpleRequest("GET", "/v1/appicon?path=" + query)),
                  rawJsonAnswer("404 Not Found", R"({"error":"icon"})"))
            << path;
        // Answered like a folder that cannot be listed.
        const std::string listing =
            bodyOf(exchange(server.port(), simpleRequest("GET", "/v1/browse?dir=" + query)));
        std::string cwd = R"({"cwd":)";
        appendJsonString(cwd, path);
        EXPECT_TRUE(listing.starts_with(cwd + R"(,"entries":[],)")) << listing;
    }
    EXPECT_TRUE(server.launcher().started().empty());
    EXPECT_TRUE(server.launcher().opened().empty());
}

} // namespace
} // namespace hubora::test
