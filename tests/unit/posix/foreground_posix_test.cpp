#include "platform/desktop.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

// There is no foreground window here, so the tracker runs and counts nothing. (Under Wine the
// answer depends on which window another test happens to have opened, so it is not tested there.)
TEST(DesktopTest, NoForegroundWindowOnThisPlatform) {
    EXPECT_EQ(foregroundProcessId(), std::nullopt);
}

} // namespace
} // namespace hubora
