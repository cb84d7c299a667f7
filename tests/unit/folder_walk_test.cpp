// Measuring and emptying a folder tree: links are neither followed, measured nor deleted, the
// depth limit holds, and only what was really deleted is counted.
#include "platform/files.h"
#include "platform/folder_walk.h"
#include "support/file_age.h"
#include "support/folder_link.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <chrono>

namespace hubora::test {
namespace {

namespace fs = std::filesystem;

// Every file and every emptied folder, as the recycle bin is emptied.
constexpr WalkRules kTempRules{.depthLimit = 7, .deleteLinks = false, .idleFor = std::nullopt};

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

constexpr WalkRules kIdleRules{
    .depthLimit = 7, .deleteLinks = false, .idleFor = std::chrono::hours(24)};

// What the idle rules take, entry by entry: each name is kept or gone after the run, and the
// sizes measured and freed are those of the removed files alone.
TEST(IdleFolderWalk, TakesOnlyFilesAndEmptiedFoldersUntouchedForADay) {
    const fs::path base = freshTempDir();
    const fs::path root = base / "temp";
    struct Entry {
        const char* path;
        bool folder;
        std::size_t bytes;
        bool old;
        bool removed;
    };
    const Entry entries[] = {
        {"old.txt", false, 100, true, true},
        {"fresh.txt", false, 10, false, false},
        {"empty-file", false, 0, true, true}, // files of no bytes go too
        {"emptied/a/b.bin", false, 20, true, true},
        {"emptied/a", true, 0, true, true}, // both folders go, emptied
        {"emptied", true, 0, true, true},
        {"mixed/old.log", false, 30, true, true},
        {"mixed/fresh.log", false, 1, false, false},
        {"mixed", true, 0, true, false}, // not emptied
        {"lately/old.dat", false, 40, true, true},
        {"lately", true, 0, false, false}, // emptied, but changed within the day
        {"already-empty", true, 0, true, false},
    };
    for (const Entry& e : entries) {
        if (e.folder)
            fs::create_directories(root / e.path);
        else
            put(root / e.path, e.bytes);
    }
    // Only now: making entries changes their folder.
    for (const Entry& e : entries) {
        if (e.old) {
            ASSERT_TRUE(ageTwoDays(root / e.path)) << e.path;
        }
    }
    put(base / "outside" / "old-outside.txt", 1000);
    ASSERT_TRUE(ageTwoDays(base / "outside" / "old-outside.txt"));
    const bool linked = makeFolderLink(root / "link", base / "outside");

    constexpr std::uint64_t kRemovedBytes = 100 + 20 + 30 + 40;
    EXPECT_EQ(measureFolder(root, kIdleRules), kRemovedBytes);
    EXPECT_EQ(deleteUnder(root, kIdleRules), kRemovedBytes);
    for (const Entry& e : entries)
        EXPECT_EQ(fs::exists(fs::symlink_status(root / e.path)), !e.removed) << e.path;
    // Where no link could be made (Wine), an empty folder stands in its place, and stays too.
    EXPECT_TRUE(fs::exists(fs::symlink_status(root / "link"))) << linked;
    EXPECT_TRUE(fs::exists(base / "outside" / "old-outside.txt"));
    EXPECT_EQ(measureFolder(root, kIdleRules), 0u);
    EXPECT_EQ(deleteUnder(root, kIdleRules), 0u);
}

} // namespace
} // namespace hubora::test
