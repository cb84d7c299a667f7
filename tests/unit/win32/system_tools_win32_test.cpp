// How the Windows desktop starts each of the page's system tools, on a recording launcher:
// which program, which fallback, which address goes to the default handler.
#include "platform/desktop.h"
#include "support/fake_launcher.h"
#include "support/test_children.h"

#include <gtest/gtest.h>

#include <thread>

namespace hubora::test {
namespace {

using namespace std::chrono_literals;
using Started = std::vector<StartedProgram>;

class SystemToolsWin32 : public ::testing::Test {
protected:
    void SetUp() override { launcher().reset(); }
    void TearDown() override { launcher().reset(); }
    FakeLauncher& launcher() { return sharedLauncher(); }
    bool open(SystemTool tool) { return desktop_->openTool(tool); }
    template <typename Check> bool eventually(Check check) {
        for (int i = 0; i < 200 && !check(); ++i)
            std::this_thread::sleep_for(10ms);
        return check();
    }

private:
    std::unique_ptr<Desktop> desktop_ = createSystemDesktop(launcher(), systemProcessTable());
};

TEST_F(SystemToolsWin32, ProgramsOfTheTable) {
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
        EXPECT_TRUE(open(tool)) << program.program;
        EXPECT_EQ(launcher().started(), Started{program});
        // Launched programs get their window brought forward (fake process 100 → window 1000).
        EXPECT_TRUE(eventually([&] { return !launcher().broughtToFront().empty(); }))
            << program.program;
    }
}

TEST_F(SystemToolsWin32, TheFileBrowserOpensOnItsStartingPlace) {
    EXPECT_TRUE(open(SystemTool::FileBrowser));
    EXPECT_EQ(launcher().started(), (Started{{"explorer", {}}}));
    EXPECT_TRUE(eventually([&] { return !launcher().broughtToFront().empty(); }));
}

TEST_F(SystemToolsWin32, ConsoleFallsBackWhenTerminalIsMissing) {
    launcher().setMissingPrograms({"wt"});
    EXPECT_TRUE(open(SystemTool::Terminal));
    EXPECT_EQ(launcher().started(), (Started{{"wt", {}}, {"cmd", {}}}));
    launcher().reset();
    launcher().setMissingPrograms({"wt", "cmd"});
    EXPECT_FALSE(open(SystemTool::Terminal));
    launcher().reset();
    launcher().setMissingPrograms({"calc"});
    EXPECT_FALSE(open(SystemTool::Calculator));
}

TEST_F(SystemToolsWin32, SettingsAndSnippingGoThroughTheDefaultHandler) {
    EXPECT_TRUE(open(SystemTool::Settings));
    EXPECT_TRUE(open(SystemTool::ScreenSnip));
    EXPECT_EQ(launcher().opened(), (std::vector<std::string>{"ms-settings:", "ms-screenclip:"}));
    launcher().setOpenSucceeds(false);
    EXPECT_FALSE(open(SystemTool::Settings));
    EXPECT_TRUE(launcher().started().empty());
}

} // namespace
} // namespace hubora::test
