// /v1/open reaches the desktop only for the tool names of its table, each its own tool.
#include "control/control_routes.h"
#include "support/handler_call.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

class SystemTools : public ::testing::Test {
protected:
    void SetUp() override { launcher().reset(); }
    FakeLauncher& launcher() { return server_.launcher(); }
    FakeDesktop& desktop() { return server_.desktop(); }
    std::string open(std::string_view target) {
        return bodyOf(answerOf(handleOpen, server_.agent().control, "POST", target));
    }

private:
    TestAgent server_;
};

TEST_F(SystemTools, EachNameOpensItsTool) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"taskmgr", "TaskManager"},  {"explorer", "FileBrowser"},   {"control", "ControlPanel"},
        {"calc", "Calculator"},      {"notepad", "Notepad"},        {"mspaint", "Paint"},
        {"cmd", "Terminal"},         {"regedit", "RegistryEditor"}, {"devmgmt", "DeviceManager"},
        {"cleanmgr", "DiskCleanup"}, {"charmap", "CharacterMap"},   {"settings", "Settings"},
        {"snip", "ScreenSnip"},
    };
    for (const auto& [target, tool] : cases) {
        desktop().clear();
        EXPECT_EQ(open("/v1/open?target=" + std::string(target)), R"({"ok":true})") << target;
        EXPECT_EQ(desktop().calls(), std::vector<std::string>{"tool " + std::string(tool)});
    }
}

TEST_F(SystemTools, AToolThatCannotStartIsAFailure) {
    desktop().setOpenToolSucceeds(false);
    EXPECT_EQ(open("/v1/open?target=calc"), R"({"ok":false})");
}

TEST_F(SystemTools, AnythingElseOpensNothing) {
    for (std::string_view target :
         {"/v1/open", "/v1/open?target=", "/v1/open?target=Explorer",
          "/v1/open?target=C%3A%5CWindows%5Cnotepad.exe", "/v1/open?target=notepad%20",
          "/v1/open?target=ms-settings%3A"}) {
        EXPECT_EQ(open(target), R"({"ok":false})") << target;
    }
    EXPECT_TRUE(desktop().calls().empty());
    EXPECT_TRUE(launcher().started().empty());
    EXPECT_TRUE(launcher().opened().empty());
}

} // namespace
} // namespace hubora::test
