// The command words of /v1/media, /v1/volume and /v1/power on a fake desktop that only records:
// nothing here can reach a real key, lock or power facility.
#include "control/control_routes.h"
#include "support/handler_call.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

using Calls = std::vector<std::string>;

class SystemCommands : public ::testing::Test {
protected:
    void SetUp() override { desktop().clear(); }
    FakeDesktop& desktop() { return sharedAgent().desktop(); }
    std::string post(std::string_view target) {
        return bodyOf(answerOf(handleSystemCommand, sharedAgent().agent().control, "POST", target));
    }
};

TEST_F(SystemCommands, EachWordOfEachRoute) {
    const std::pair<std::string_view, Calls> cases[] = {
        {"/v1/media?cmd=playpause", {"key PlayPause"}},
        {"/v1/media?cmd=next", {"key Next"}},
        {"/v1/media?cmd=prev", {"key Previous"}},
        {"/v1/media?cmd=stop", {"key Stop"}},
        {"/v1/volume?cmd=up", {"key VolumeUp"}},
        {"/v1/volume?cmd=down", {"key VolumeDown"}},
        {"/v1/volume?cmd=mute", {"key Mute"}},
        {"/v1/power?cmd=lock", {"power Lock"}},
        {"/v1/power?cmd=sleep", {"power Sleep"}},
        {"/v1/power?cmd=shutdown", {"power Shutdown"}},
        {"/v1/power?cmd=restart", {"power Restart"}},
    };
    for (const auto& [target, calls] : cases) {
        desktop().clear();
        EXPECT_EQ(post(target), R"({"ok":true})") << target;
        EXPECT_EQ(desktop().calls(), calls) << target;
    }
}

TEST_F(SystemCommands, UnknownWordsDoNothing) {
    for (std::string_view target :
         {"/v1/media?cmd=PlayPause", "/v1/media", "/v1/volume?cmd=next", "/v1/power",
          "/v1/power?cmd=", "/v1/power?cmd=Shutdown", "/v1/media?cmd=up", "/v1/volume?cmd=%20up"}) {
        EXPECT_EQ(post(target), R"({"ok":false})") << target;
        EXPECT_TRUE(desktop().calls().empty()) << target;
    }
}

TEST_F(SystemCommands, PowerFailuresAreReported) {
    desktop().setPowerSucceeds(false);
    for (std::string_view target : {"/v1/power?cmd=lock", "/v1/power?cmd=sleep",
                                    "/v1/power?cmd=shutdown", "/v1/power?cmd=restart"})
        EXPECT_EQ(post(target), R"({"ok":false})") << target;
    // Keys cannot fail.
    EXPECT_EQ(post("/v1/volume?cmd=mute"), R"({"ok":true})");
}

} // namespace
} // namespace hubora::test
