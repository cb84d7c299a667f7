// Control routes refuse peers that are not on the loopback interface, before doing anything.
// A local-socket peer is the one non-loopback peer a test can make without leaving 127.0.0.1.
#include "agent/routes.h"
#include "core/paths.h"
#include "platform/files.h"
#include "server/answer_writer.h"
#include "shell/desktop_settings.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

namespace hubora::test {
namespace {

std::string dispatchFromLocalSocket(Agent& agent, const std::string& request) {
    int fds[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    net::Socket client(fds[0]);
    net::Connection server = net::connectionOf(net::Socket(fds[1]));
    ApiRequest req(server, parseRequestHead(request), "");
    writeAnswer(server.socket, dispatch(req, agent), req.echoOrigin());
    net::shutdownSend(client);
    return readAll(client, std::chrono::seconds(5));
}

TEST(RemoteGateTest, ShellLaunchAndFileRoutesRefuseRemotePeers) {
    TestServer server;
    std::vector<std::uint8_t> posted;
    server.tray().store([&](std::uint8_t e) {
        posted.push_back(e);
        return true;
    });
    sharedLauncher().reset();
    const std::string existing = pathToUtf8(server.dataDir().path());
    const auto wallpaper = server.dataDir().path() / "wallpaper.png";
    ASSERT_TRUE(writeFile(wallpaper, "\x89PNG\r\n\x1a\n"));
    server.desktop().setWallpaper(wallpaper);
    const std::string refused = rawJsonAnswer("403 Forbidden", R"({"error":"remote"})");
    const std::vector<std::string> targets = {"/v1/agent",       "/v1/quit",
                                              "/v1/tray?show=0", "/v1/autostart?on=true",
                                              "/v1/launch",      "/v1/launch?path=" + existing,
                                              "/v1/browse",      "/v1/recent?limit=3",
                                              "/v1/wallpaper",   "/v1/background"};
    for (const std::string& target : targets)
        EXPECT_EQ(dispatchFromLocalSocket(server.agent(), simpleRequest("POST", target)), refused)
            << target;
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(isTrayHidden(server.dataDir()));
    EXPECT_FALSE(isAutostartEnabled(server.registry()));
    EXPECT_TRUE(sharedLauncher().started().empty());
    EXPECT_TRUE(sharedLauncher().opened().empty());
}

} // namespace
} // namespace hubora::test
