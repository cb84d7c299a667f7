// Clean-up against another local user racing it: a folder swapped for a link to somewhere else
// while the walk runs. Nothing outside the walked tree may be touched, however the swap falls.
#include "platform/files.h"
#include "platform/folder_walk.h"
#include "platform/held_folder.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace hubora::test {
namespace {

namespace fs = std::filesystem;

constexpr int kOutsideFiles = 50;

class SwappedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path base = freshTempDir();
        root_ = base / "temp";
        outside_ = base / "elsewhere";
        fs::create_directories(outside_);
        for (int i = 0; i < kOutsideFiles; ++i)
            ASSERT_TRUE(writeFile(outside_ / std::to_string(i), "precious"));
        fill();
    }
    // temp/victim/sub with a few files, ready to be swapped.
    void fill() {
        fs::create_directories(root_ / "victim" / "sub");
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(writeFile(root_ / "victim" / "sub" / std::to_string(i), "junk"));
    }
    // Replaces temp/victim/sub by a link to the folder outside; the real one moves aside.
    void swap() {
        std::error_code ec;
        fs::rename(root_ / "victim" / "sub", root_ / "victim" / "moved", ec);
        fs::create_directory_symlink(outside_, root_ / "victim" / "sub", ec);
    }
    void unswap() {
        std::error_code ec;
        fs::remove(root_ / "victim" / "sub", ec); // the link itself
        fs::rename(root_ / "victim" / "moved", root_ / "victim" / "sub", ec);
    }
    int outsideCount() const {
        int n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(outside_))
            ++n;
        return n;
    }

    fs::path root_, outside_;
};

TEST_F(SwappedFolder, ALinkSwappedInAfterTheListingIsNotEntered) {
    const auto victim = HeldFolder::open(root_ / "victim");
    ASSERT_TRUE(victim);
    const auto entries = victim->list();
    ASSERT_TRUE(entries && entries->size() == 1 && (*entries)[0].isDir);
    swap();
    EXPECT_EQ(victim->enter("sub"), nullptr);
    EXPECT_FALSE(victim->removeFolder("sub"));
    EXPECT_TRUE(fs::is_symlink(root_ / "victim" / "sub"));
    EXPECT_EQ(outsideCount(), kOutsideFiles);
}

TEST_F(SwappedFolder, AFolderSwappedAfterItWasEnteredIsStillTheOneEmptied) {
    const auto victim = HeldFolder::open(root_ / "victim");
    ASSERT_TRUE(victim);
    const auto sub = victim->enter("sub");
    ASSERT_TRUE(sub);
    swap();
    const auto entries = sub->list();
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->size(), 5u);
    for (const DirEntry& entry : *entries)
        EXPECT_TRUE(sub->deleteFile(entry.name));
    EXPECT_TRUE(fs::is_empty(root_ / "victim" / "moved"));
    EXPECT_EQ(outsideCount(), kOutsideFiles);
}

TEST_F(SwappedFolder, CleanUpRacingASwapperNeverReachesOutside) {
    constexpr WalkRules rules{.depthLimit = 7, .deleteLinks = false, .idleFor = std::nullopt};
    for (int round = 0; round < 200; ++round) {
        fill();
        std::atomic<bool> stop{false};
        std::thread swapper([&] {
            while (!stop) {
                swap();
                unswap();
            }
        });
        measureFolder(root_, rules);
        deleteUnder(root_, rules);
        stop = true;
        swapper.join();
        ASSERT_EQ(outsideCount(), kOutsideFiles) << "round " << round;
        std::error_code ec;
        fs::remove_all(root_ / "victim", ec);
    }
}

} // namespace
} // namespace hubora::test
