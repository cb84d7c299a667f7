#include "platform/desktop.h"
#include "support/fake_launcher.h"
#include "support/test_children.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

// There is no foreground window here, so no tracker runs to count nothing. (Under Wine the
// answer depends on which window another test happens to have opened, so it is not tested there.)
TEST(DesktopTest, NoForegroundWindowOnThisPlatform) {
    const auto desktop = createSystemDesktop(sharedLauncher(), systemProcessTable());
    EXPECT_EQ(desktop->foregroundProcessId(), std::nullopt);
    EXPECT_FALSE(desktop->hasForeground());
}

} // namespace
} // namespace hubora::test
