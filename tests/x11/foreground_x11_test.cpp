// The window in front on an X11 desktop, under Xvfb with a real window of another process, and
// nothing where the session is not X11.
#include "platform/desktop.h"
#include "platform/process_launcher.h"
#include "platform/process_table.h"
#include "platform/system_info.h"
#include "posix/ready_program.h"
#include "posix/scoped_env.h"
#include "usage/usage_tracker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace hubora::test {
namespace {

struct Platform {
    std::unique_ptr<SystemInfo> system = createSystemInfo();
    std::unique_ptr<ProcessTable> processes = createSystemProcessTable(*system);
    std::unique_ptr<ProcessLauncher> launcher = createSystemLauncher();
    std::unique_ptr<Desktop> desktop() { return createSystemDesktop(*launcher, *processes); }
};

TEST(X11Foreground, TheActiveWindowsProcessIsInFrontAndItsTimeCounts) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    ReadyProgram window(HUBORA_X11_WINDOW);
    ASSERT_TRUE(window.ready());
    Platform platform;
    const auto desktop = platform.desktop();
    EXPECT_TRUE(desktop->hasForeground());
    EXPECT_EQ(desktop->foregroundProcessId(), window.pid());
    EXPECT_EQ(desktop->processImageName(window.pid()), "hubora_x11_window");

    UsageStore store(
        [dir = ::testing::TempDir()] { return std::filesystem::path(dir) / "x11-usage.json"; });
    UsageTracker tracker(store, *desktop, [] { return std::string("2026-12-18"); });
    EXPECT_TRUE(tracker.sample());
    std::uint64_t seconds = 0;
    store.read(
        [&](const UsageTable& table) { seconds = table.at("2026-12-18").at("hubora_x11_window"); });
    EXPECT_EQ(seconds, 5u);
}

TEST(X11Foreground, NothingUnderWaylandOrWithoutADisplay) {
    ReadyProgram window(HUBORA_X11_WINDOW);
    ASSERT_TRUE(window.ready());
    Platform platform;
    struct Case {
        const char* name;
        const char* value;
    };
    for (const Case& c : {Case{"WAYLAND_DISPLAY", "wayland-0"}, Case{"XDG_SESSION_TYPE", "wayland"},
                          Case{"DISPLAY", ""}, Case{"DISPLAY", ":9999"}}) {
        const ScopedEnv env(c.name, c.value);
        const auto desktop = platform.desktop();
        EXPECT_FALSE(desktop->hasForeground()) << c.name << "=" << c.value;
        EXPECT_EQ(desktop->foregroundProcessId(), std::nullopt) << c.name << "=" << c.value;
    }
}

} // namespace
} // namespace hubora::test
