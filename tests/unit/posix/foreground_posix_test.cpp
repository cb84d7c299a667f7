#include "platform/desktop.h"
#include "posix/scoped_env.h"
#include "support/fake_launcher.h"
#include "support/test_children.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

// Without an X display there is no foreground window, so no tracker runs to count nothing. (The
// X11 desktop is tested under Xvfb; under Wine the answer depends on which window another test
// happens to have opened, so it is not tested there.)
TEST(DesktopTest, NoForegroundWindowWithoutADisplay) {
    const ScopedEnv display("DISPLAY", "");
    const auto desktop = createSystemDesktop(sharedLauncher(), systemProcessTable());
    EXPECT_EQ(desktop->foregroundProcessId(), std::nullopt);
    EXPECT_FALSE(desktop->hasForeground());
}

} // namespace
} // namespace hubora::test
