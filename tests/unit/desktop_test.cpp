#include "core/text.h"
#include "platform/desktop.h"
#include "support/fake_launcher.h"
#include "support/test_children.h"
#include "usage/usage_tracker.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

TEST(DesktopTest, LooksUpOneProcessByItsId) {
    const auto desktop = createSystemDesktop(sharedLauncher(), systemProcessTable());
    const auto name = desktop->processImageName(systemProcessTable().selfId());
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(applicationName(*name), "hubora_unit_tests");
    EXPECT_EQ(desktop->processImageName(0xFFFFFFF0u), std::nullopt);
}

} // namespace
} // namespace hubora::test
