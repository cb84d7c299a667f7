// A file another program holds open without sharing deletion survives the clean-up walk, is not
// counted, and keeps its folder.
#include "platform/files.h"
#include "platform/folder_walk.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace hubora::test {
namespace {

TEST(HeldFile, StaysUncountedWithItsFolder) {
    const auto root = freshTempDir();
    const auto held = root / "busy" / "held.log";
    std::filesystem::create_directories(held.parent_path());
    ASSERT_TRUE(writeFile(held, std::string(50, 'h')));
    ASSERT_TRUE(writeFile(root / "busy" / "free.log", std::string(7, 'f')));
    const HANDLE handle = ::CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_EQ(deleteUnder(root, {.depthLimit = 7, .deleteLinks = false}), 7u);
    EXPECT_TRUE(std::filesystem::exists(held));
    EXPECT_FALSE(std::filesystem::exists(root / "busy" / "free.log"));
    ::CloseHandle(handle);
}

} // namespace
} // namespace hubora::test
