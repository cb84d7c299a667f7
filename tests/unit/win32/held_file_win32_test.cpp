// A file another program holds open without sharing deletion survives the clean-up walk, is not
// counted (measured or freed), and keeps its folder; with the handle gone it is an old file like
// any other.
#include "platform/files.h"
#include "platform/folder_walk.h"
#include "support/file_age.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace hubora::test {
namespace {

constexpr WalkRules kIdleRules{
    .depthLimit = 7, .deleteLinks = false, .idleFor = std::chrono::hours(24)};

TEST(HeldFile, StaysUncountedWithItsFolder) {
    const auto root = freshTempDir();
    const auto held = root / "busy" / "held.log";
    std::filesystem::create_directories(held.parent_path());
    ASSERT_TRUE(writeFile(held, std::string(50, 'h')));
    ASSERT_TRUE(writeFile(root / "busy" / "free.log", std::string(7, 'f')));
    for (const auto& old : {held, root / "busy" / "free.log", root / "busy"})
        ASSERT_TRUE(ageTwoDays(old)) << old;
    const HANDLE handle = ::CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_EQ(measureFolder(root, kIdleRules), 7u);
    EXPECT_EQ(deleteUnder(root, kIdleRules), 7u);
    EXPECT_TRUE(std::filesystem::exists(held));
    EXPECT_FALSE(std::filesystem::exists(root / "busy" / "free.log"));
    // Without the age rule (the recycle bin's walk) the held file stays all the same.
    EXPECT_EQ(deleteUnder(root, {.depthLimit = 7, .deleteLinks = false, .idleFor = std::nullopt}),
              0u);
    EXPECT_TRUE(std::filesystem::exists(held));
    ::CloseHandle(handle);
    EXPECT_EQ(measureFolder(root, kIdleRules), 50u);
    EXPECT_EQ(deleteUnder(root, kIdleRules), 50u);
    EXPECT_FALSE(std::filesystem::exists(held));
}

} // namespace
} // namespace hubora::test
