#include "core/text.h"
#include "platform/desktop.h"
#include "usage/usage_tracker.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
static std::uint32_t ownPid() { return ::GetCurrentProcessId(); }
#else
#include <unistd.h>
static std::uint32_t ownPid() { return static_cast<std::uint32_t>(::getpid()); }
#endif

namespace hubora {
namespace {

TEST(DesktopTest, LooksUpOneProcessByItsId) {
    const auto name = processImageName(ownPid());
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(applicationName(*name), "hubora_unit_tests");
    EXPECT_EQ(processImageName(0xFFFFFFF0u), std::nullopt);
}

} // namespace
} // namespace hubora
