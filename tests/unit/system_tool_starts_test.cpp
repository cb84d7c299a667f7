// How each of the page's system tools is started, on a recording launcher and desktop: which
// program, which fallback, which address goes to the default handler.
#include "platform/system_tools.h"
#include "support/fake_launcher.h"
#include "support/fake_system.h"

#include <gtest/gtest.h>

#include <thread>

namespace hubora::test {
namespace {

using namespace std::chrono_literals;
using Started = std::vector<StartedProgram>;

class SystemToolStarts : public ::testing::Test {
protected:
    void SetUp() override { launcher().reset(); }
    void TearDown() override { launcher().reset(); }
    FakeLauncher& launcher() { return sharedLauncher(); }
    bool start(SystemTool tool) { return startSystemTool(launcher(), desktop_, tool); }
    template <typename Check> bool eventually(Check check) {
        for (int i = 0; i < 200 && !check(); ++i)
            std::this_thread::sleep_for(10ms);
        return check();
    }

    FakeDesktop desktop_;
};

TEST_F(SystemToolStarts, ProgramsOfTheTable) {
    const std::pair<SystemTool, StartedProgram> cases[] = {
        {SystemTool::TaskManager, {"taskmgr", {}}},
        {SystemTool::ControlPanel, {"control", {}}},
        {SystemTool::Calculator, {"calc", {}}},
        {SystemTool::Notepad, {"notepad", {}}},
        {SystemTool::Paint, {"mspaint", {}}},
        {SystemTool::Terminal, {"wt", {}}},
        {SystemTool::RegistryEditor, {"regedit", {}}},
        {SystemTool::DeviceManager, {"mmc", {"devmgmt.msc"}}},
        {SystemTool::DiskCleanup, {"cleanmgr", {}}},
        {SystemTool::CharacterMap, {"charmap", {}}},
    };
    for (const auto& [tool, program] : cases) {
        launcher().reset();
        EXPECT_TRUE(start(tool)) << program.program;
        EXPECT_EQ(launcher().started(), Started{program});
        // Launched programs get their window brought forward (fake process 100 → window 1000).
        EXPECT_TRUE(eventually([&] { return !launcher().broughtToFront().empty(); }))
            << program.program;
    }
    EXPECT_TRUE(desktop_.calls().empty());
}

TEST_F(SystemToolStarts, TheFileBrowserIsTheDesktopsFolderWindowOnItsStartingPlace) {
    EXPECT_TRUE(start(SystemTool::FileBrowser));
    EXPECT_EQ(desktop_.calls(), std::vector<std::string>{"folder "});
    EXPECT_TRUE(launcher().started().empty());
    desktop_.setShowFolderSucceeds(false);
    EXPECT_FALSE(start(SystemTool::FileBrowser));
}

TEST_F(SystemToolStarts, ConsoleFallsBackWhenTerminalIsMissing) {
    launcher().setMissingPrograms({"wt"});
    EXPECT_TRUE(start(SystemTool::Terminal));
    EXPECT_EQ(launcher().started(), (Started{{"wt", {}}, {"cmd", {}}}));
    launcher().reset();
    launcher().setMissingPrograms({"wt", "cmd"});
    EXPECT_FALSE(start(SystemTool::Terminal));
    launcher().reset();
    launcher().setMissingPrograms({"calc"});
    EXPECT_FALSE(start(SystemTool::Calculator));
}

TEST_F(SystemToolStarts, SettingsAndSnippingGoThroughTheDefaultHandler) {
    EXPECT_TRUE(start(SystemTool::Settings));
    EXPECT_TRUE(start(SystemTool::ScreenSnip));
    EXPECT_EQ(launcher().opened(), (std::vector<std::string>{"ms-settings:", "ms-screenclip:"}));
    launcher().setOpenSucceeds(false);
    EXPECT_FALSE(start(SystemTool::Settings));
    EXPECT_TRUE(launcher().started().empty());
}

} // namespace
} // namespace hubora::test
