// The POSIX desktop's recycle bin is the home trash of the XDG layout, found through
// XDG_DATA_HOME (pointed at a fixture here, never at a real trash); the temporary folder is
// TMPDIR's.
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/process_launcher.h"
#include "posix/scoped_env.h"
#include "support/fake_launcher.h"
#include "support/folder_link.h"
#include "support/test_children.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace hubora::test {
namespace {

namespace fs = std::filesystem;

void put(const fs::path& file, std::size_t bytes) {
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(writeFile(file, std::string(bytes, 't')));
}

TEST(PosixDesktop, TrashIsMeasuredAndEmptiedWithoutFollowingLinks) {
    const fs::path data = freshTempDir();
    const ScopedEnv xdg("XDG_DATA_HOME", data.string());
    const fs::path trash = data / "Trash";
    put(trash / "files" / "old.txt", 11);
    put(trash / "files" / "folder" / "inner.bin", 20);
    put(trash / "info" / "old.txt.trashinfo", 300);
    put(trash / "directorysizes", 5);
    const fs::path outside = freshTempDir();
    put(outside / "precious.txt", 1000);
    ASSERT_TRUE(makeFolderLink(trash / "files" / "link", outside));

    const auto launcher = createSystemLauncher();
    const auto desktop = createSystemDesktop(*launcher, systemProcessTable());
    EXPECT_EQ(desktop->recycleBinBytes(), 31u);
    desktop->emptyRecycleBin();
    EXPECT_EQ(desktop->recycleBinBytes(), 0u);
    EXPECT_TRUE(fs::is_empty(trash / "files"));
    EXPECT_TRUE(fs::is_empty(trash / "info"));
    EXPECT_FALSE(fs::exists(trash / "directorysizes"));
    EXPECT_TRUE(fs::exists(outside / "precious.txt"));
}

TEST(PosixDesktop, NoTrashFolderMeansAnEmptyBin) {
    const ScopedEnv xdg("XDG_DATA_HOME", (freshTempDir() / "none").string());
    const auto launcher = createSystemLauncher();
    const auto desktop = createSystemDesktop(*launcher, systemProcessTable());
    EXPECT_EQ(desktop->recycleBinBytes(), 0u);
    desktop->emptyRecycleBin();
}

TEST(PosixDesktop, TemporaryFolderComesFromTmpdir) {
    const fs::path temp = freshTempDir();
    const ScopedEnv tmp("TMPDIR", temp.string());
    const auto launcher = createSystemLauncher();
    EXPECT_EQ(createSystemDesktop(*launcher, systemProcessTable())->tempFolder(), temp);
}

// Folders go to the opener; with no folder named there is nothing for it to open. Keys and power
// never reach anything here.
TEST(PosixDesktop, FoldersOpenWithTheOpenerAndPowerNeverActs) {
    FakeLauncher& launcher = sharedLauncher();
    launcher.reset();
    const auto desktop = createSystemDesktop(launcher, systemProcessTable());
    EXPECT_TRUE(desktop->showFolder("/home/someone/a folder"));
    EXPECT_FALSE(desktop->showFolder(""));
    desktop->mediaKey(MediaKey::VolumeUp);
    for (const PowerAction action :
         {PowerAction::Lock, PowerAction::Sleep, PowerAction::Shutdown, PowerAction::Restart})
        EXPECT_FALSE(desktop->power(action));
    EXPECT_EQ(launcher.started(),
              (std::vector<StartedProgram>{{"xdg-open", {"/home/someone/a folder"}}}));
    EXPECT_TRUE(launcher.opened().empty());
}

} // namespace
} // namespace hubora::test
