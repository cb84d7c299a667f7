// The Windows desktop's controls on a recording launcher: which keys the page's media controls
// press, how shutting down and restarting are started, and how a folder window is brought
// forward. Nothing here presses a real key or touches the power.
#include "platform/desktop.h"
#include "platform/win32/media_keys.h"
#include "support/fake_launcher.h"
#include "support/test_children.h"

#include <gtest/gtest.h>

#include <thread>

namespace hubora::test {
namespace {

using namespace std::chrono_literals;
using Started = std::vector<StartedProgram>;

TEST(DesktopWin32Test, MediaKeysAreTheirVirtualKeys) {
    const std::pair<MediaKey, KeyTaps> cases[] = {
        {MediaKey::PlayPause, {0xB3, 1}}, {MediaKey::Next, {0xB0, 1}},
        {MediaKey::Previous, {0xB1, 1}},  {MediaKey::Stop, {0xB2, 1}},
        {MediaKey::VolumeUp, {0xAF, 2}},  {MediaKey::VolumeDown, {0xAE, 2}},
        {MediaKey::Mute, {0xAD, 1}},
    };
    for (const auto& [key, expected] : cases) {
        const KeyTaps taps = keyTapsOf(key);
        EXPECT_EQ(taps.virtualKey, expected.virtualKey) << static_cast<int>(key);
        EXPECT_EQ(taps.taps, expected.taps) << static_cast<int>(key);
    }
}

TEST(DesktopWin32Test, ShutdownAndRestartStartTheShutdownTool) {
    FakeLauncher& launcher = sharedLauncher();
    launcher.reset();
    const auto desktop = createSystemDesktop(launcher, systemProcessTable());
    EXPECT_TRUE(desktop->power(PowerAction::Shutdown));
    EXPECT_TRUE(desktop->power(PowerAction::Restart));
    EXPECT_EQ(launcher.started(),
              (Started{{"shutdown", {"/s", "/t", "0"}}, {"shutdown", {"/r", "/t", "0"}}}));
    launcher.setStartSucceeds(false);
    EXPECT_FALSE(desktop->power(PowerAction::Shutdown));
    launcher.reset();
}

// A new Explorer window belongs to the shell's running process: it is found by its class.
TEST(DesktopWin32Test, FoldersOpenInExplorerWhoseWindowComesForward) {
    FakeLauncher& launcher = sharedLauncher();
    launcher.reset();
    const auto desktop = createSystemDesktop(launcher, systemProcessTable());
    EXPECT_TRUE(desktop->showFolder("C:\\Users\\someone\\a folder"));
    EXPECT_TRUE(desktop->showFolder(""));
    EXPECT_EQ(launcher.started(),
              (Started{{"explorer", {"C:\\Users\\someone\\a folder"}}, {"explorer", {}}}));
    for (int i = 0; i < 200 && launcher.broughtToFront().size() < 2; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(launcher.searchedClasses(),
              (std::vector<std::string>{"CabinetWClass", "CabinetWClass"}));
    EXPECT_EQ(launcher.broughtToFront(), (std::vector<WindowHandle>{7, 7}));
    launcher.setStartSucceeds(false);
    EXPECT_FALSE(desktop->showFolder("C:\\"));
    launcher.reset();
}

} // namespace
} // namespace hubora::test
