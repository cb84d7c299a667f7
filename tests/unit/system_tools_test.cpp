// /v1/open starts only the tools of its table, each the way the table says, on a recording
// launcher.
#include "control/control_routes.h"
#include "support/handler_call.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <thread>

namespace hubora::test {
namespace {

using namespace std::chrono_literals;
using Started = std::vector<StartedProgram>;

// Focus searches outlive their request, so the agent they use is never freed.
TestAgent& toolServer() {
    static auto* server = new TestAgent();
    return *server;
}

class SystemTools : public ::testing::Test {
protected:
    void SetUp() override {
        launcher().reset();
        desktop().clear();
    }
    FakeLauncher& launcher() { return toolServer().launcher(); }
    FakeDesktop& desktop() { return toolServer().desktop(); }
    std::string open(std::string_view target) {
        return bodyOf(answerOf(handleOpen, toolServer().agent().control, "POST", target));
    }
    template <typename Check> bool eventually(Check check) {
        for (int i = 0; i < 200 && !check(); ++i)
            std::this_thread::sleep_for(10ms);
        return check();
    }
};

TEST_F(SystemTools, ProgramsOfTheTable) {
    const std::pair<std::string_view, StartedProgram> cases[] = {
        {"taskmgr", {"taskmgr", {}}},   {"control", {"control", {}}},
        {"calc", {"calc", {}}},         {"notepad", {"notepad", {}}},
        {"mspaint", {"mspaint", {}}},   {"cmd", {"wt", {}}},
        {"regedit", {"regedit", {}}},   {"devmgmt", {"mmc", {"devmgmt.msc"}}},
        {"cleanmgr", {"cleanmgr", {}}}, {"charmap", {"charmap", {}}},
    };
    for (const auto& [target, program] : cases) {
        launcher().reset();
        EXPECT_EQ(open("/v1/open?target=" + std::string(target)), R"({"ok":true})") << target;
        EXPECT_EQ(launcher().started(), Started{program}) << target;
        // Launched programs get their window brought forward (fake process 100 → window 1000).
        EXPECT_TRUE(eventually([&] { return !launcher().broughtToFront().empty(); })) << target;
    }
}

TEST_F(SystemTools, ExplorerShowsTheFileBrowsersStartingPlace) {
    EXPECT_EQ(open("/v1/open?target=explorer"), R"({"ok":true})");
    EXPECT_EQ(desktop().calls(), std::vector<std::string>{"folder "});
    EXPECT_TRUE(launcher().started().empty());
    desktop().setShowFolderSucceeds(false);
    EXPECT_EQ(open("/v1/open?target=explorer"), R"({"ok":false})");
}

TEST_F(SystemTools, ConsoleFallsBackWhenTerminalIsMissing) {
    launcher().setMissingPrograms({"wt"});
    EXPECT_EQ(open("/v1/open?target=cmd"), R"({"ok":true})");
    EXPECT_EQ(launcher().started(), (Started{{"wt", {}}, {"cmd", {}}}));
    launcher().reset();
    launcher().setMissingPrograms({"wt", "cmd"});
    EXPECT_EQ(open("/v1/open?target=cmd"), R"({"ok":false})");
    launcher().reset();
    launcher().setMissingPrograms({"calc"});
    EXPECT_EQ(open("/v1/open?target=calc"), R"({"ok":false})");
}

TEST_F(SystemTools, SettingsAndSnippingGoThroughTheDefaultHandler) {
    EXPECT_EQ(open("/v1/open?target=settings"), R"({"ok":true})");
    EXPECT_EQ(open("/v1/open?target=snip"), R"({"ok":true})");
    EXPECT_EQ(launcher().opened(), (std::vector<std::string>{"ms-settings:", "ms-screenclip:"}));
    launcher().setOpenSucceeds(false);
    EXPECT_EQ(open("/v1/open?target=settings"), R"({"ok":false})");
    EXPECT_TRUE(launcher().started().empty());
}

TEST_F(SystemTools, AnythingElseStartsNothing) {
    for (std::string_view target :
         {"/v1/open", "/v1/open?target=", "/v1/open?target=Explorer",
          "/v1/open?target=C%3A%5CWindows%5Cnotepad.exe", "/v1/open?target=notepad%20",
          "/v1/open?target=ms-settings%3A"}) {
        EXPECT_EQ(open(target), R"({"ok":false})") << target;
    }
    EXPECT_TRUE(launcher().started().empty());
    EXPECT_TRUE(launcher().opened().empty());
    EXPECT_TRUE(desktop().calls().empty());
}

} // namespace
} // namespace hubora::test
