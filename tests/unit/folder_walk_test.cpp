// Measuring and emptying a folder tree: links are neither followed, measured nor deleted, the
// depth limit holds, and only what was really deleted is counted.
#include "platform/files.h"
#include "platform/folder_walk.h"
#include "support/folder_link.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

namespace fs = std::filesystem;

constexpr WalkRules kTempRules{.depthLimit = 7, .deleteLinks = false};

void put(const fs::path& file, std::size_t bytes) {
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(writeFile(file, std::string(bytes, 'x')));
}

// root/ holds 1+2+4 bytes at levels 1-3 and one file at each level down to 8; a link inside
// points at a folder outside, with a file there.
class FolderWalk : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path base = freshTempDir();
        root_ = base / "root";
        outside_ = base / "outside";
        put(root_ / "a.txt", 1);
        put(root_ / "sub" / "b.bin", 2);
        put(root_ / "sub" / "deeper" / "c", 4);
        fs::path deep = root_;
        for (int level = 1; level <= 8; ++level) {
            deep /= std::to_string(level);
            put(deep / "f", 100); // in a folder at `level`
        }
        put(outside_ / "keep.txt", 1000);
        // Wine cannot make junctions (the reparse request is refused): there the tree has none.
        linked_ = makeFolderLink(root_ / "link", outside_);
    }
    fs::path root_, outside_;
    bool linked_ = false;
};

TEST_F(FolderWalk, MeasuresDownToLevelSixAndNeverThroughLinks) {
    // Folders 1..6 are entered; folder 7 is at the limit and is not listed.
    EXPECT_EQ(measureFolder(root_, kTempRules), 1u + 2 + 4 + 6 * 100);
    EXPECT_EQ(measureFolder(root_ / "missing", kTempRules), 0u);
}

TEST_F(FolderWalk, DeletesWhatItReachesAndKeepsTheRest) {
    EXPECT_EQ(deleteUnder(root_, kTempRules), 1u + 2 + 4 + 6 * 100);
    EXPECT_TRUE(fs::exists(root_));
    EXPECT_FALSE(fs::exists(root_ / "sub"));
    EXPECT_FALSE(fs::exists(root_ / "a.txt"));
    // The link stays, and so does everything it points at.
    EXPECT_EQ(fs::exists(fs::symlink_status(root_ / "link")), linked_);
    EXPECT_TRUE(fs::exists(outside_ / "keep.txt"));
    // Beyond the limit: untouched, so the folders above it are not empty and stay.
    fs::path deep = root_;
    for (int level = 1; level <= 7; ++level)
        deep /= std::to_string(level);
    EXPECT_TRUE(fs::exists(deep / "f"));
    EXPECT_FALSE(fs::exists(deep.parent_path() / "f"));
    EXPECT_EQ(deleteUnder(root_, kTempRules), 0u);
}

} // namespace
} // namespace hubora::test
