#include "update/version_compare.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

struct VersionCase {
    const char* published;
    bool newer;
};

// Compared with the running build, 0.1.1.
constexpr VersionCase kCases[] = {
    {"0.1.1", false},
    {"0.1.1.0", false},
    {"0.1.2", true},
    {"0.2", true},
    {"1", true},
    {"0.1.01", false},
    {"0.1.1-beta", false},
    {"0.1.2-beta", false},
    {"", false},
    {"0.1", false},
    {"0.0.9", false},
    {" 0 . 1 . 2 ", true},
    {"+0.+1.+2", true},
    {"0.1.1.1", true},
    {"0.1.4294967295", true},
    {"0.1.4294967296", false}, // too large for 32 bits: counts as 0
    {"0.1.x", false},
    {"v1", false},
    {"...", false},
    {"0.1.-2", false},
};

TEST(VersionCompare, PublishedVersionsAgainstTheRunningBuild) {
    for (const auto& c : kCases)
        EXPECT_EQ(isNewerVersion(c.published), c.newer) << '"' << c.published << '"';
}

TEST(VersionCompare, ComparesPiecesAsNumbersOverTheLongerList) {
    EXPECT_TRUE(isNewerVersion("1.10", "1.9"));
    EXPECT_FALSE(isNewerVersion("1.9", "1.10"));
    EXPECT_FALSE(isNewerVersion("2.0.0", "2"));
    EXPECT_TRUE(isNewerVersion("2.0.1", "2"));
    EXPECT_FALSE(isNewerVersion("", ""));
}

} // namespace
} // namespace hubora
