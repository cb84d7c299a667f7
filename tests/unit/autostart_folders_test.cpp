// The session's autostart folders as start-up entries: listed after Windows' sources, switched by
// files written to the user's folder only.
#include "control/autostart_folders.h"

#include "control/startup_entries.h"
#include "core/paths.h"
#include "platform/file_ops.h"
#include "platform/files.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora {
namespace test {
namespace {

namespace fs = std::filesystem;

class AutostartFolders : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path base = freshTempDir();
        folders_.autostart = {base / "config" / "autostart", base / "xdg" / "autostart"};
        put(system() / "tracker.desktop",
            "[Desktop Entry]\nType=Application\nName=Tracker\nName[ko]=트래커\nExec=tracker\n");
        put(user() / "notes.desktop", "[Desktop Entry]\nType=Application\nName=Notes\nExec=notes "
                                      "--tray\nHidden=true\n");
        // Not entries: another kind of file and a folder.
        put(user() / "readme.txt", "x");
        fs::create_directories(system() / "sub.desktop");
    }
    static void put(const fs::path& file, std::string_view text) {
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(writeFile(file, text));
    }
    const fs::path& user() const { return folders_.autostart[0]; }
    const fs::path& system() const { return folders_.autostart[1]; }

    JsonFileRegistry registry_{[dir = freshTempDir()] { return dir / "registry.json"; }};
    StartupFolders folders_;
};

TEST_F(AutostartFolders, ListedWithTheirSourcesAndStates) {
    EXPECT_EQ(listStartupEntries(registry_, folders_),
              (std::vector<StartupEntry>{
                  {"Notes", "notes --tray", "현재 사용자", "autostart_user|notes.desktop", false},
                  {"트래커", "tracker", "모든 사용자", "autostart_system|tracker.desktop", true},
              }));
}

TEST_F(AutostartFolders, ASystemEntryIsSwitchedByACopyInTheUsersFolder) {
    const std::string systemText = *readWholeFile(system() / "tracker.desktop");
    EXPECT_TRUE(
        toggleStartupEntry(registry_, folders_, "autostart_system|tracker.desktop", "", false));
    EXPECT_EQ(*readWholeFile(system() / "tracker.desktop"), systemText);
    const auto copy = readWholeFile(user() / "tracker.desktop");
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->find("Hidden=true"), std::string::npos);
    EXPECT_FALSE(listStartupEntries(registry_, folders_)[1].enabled);

    // Switched back, it keeps its place and its system source.
    EXPECT_TRUE(
        toggleStartupEntry(registry_, folders_, "autostart_system|tracker.desktop", "", true));
    EXPECT_EQ(listStartupEntries(registry_, folders_)[1],
              (StartupEntry{"트래커", "tracker", "모든 사용자", "autostart_system|tracker.desktop",
                            true}));
    EXPECT_TRUE(toggleStartupEntry(registry_, folders_, "autostart_user|notes.desktop", "", true));
    EXPECT_TRUE(listStartupEntries(registry_, folders_)[0].enabled);
}

TEST_F(AutostartFolders, NamesOutsideTheFoldersWriteNothing) {
    for (std::string_view source :
         {"autostart_user|../escape.desktop", "autostart_system|/tmp/x.desktop",
          "autostart_user|missing.desktop", "autostart_user|readme.txt", "autostart_user",
          "autostart_user|"}) {
        EXPECT_FALSE(toggleStartupEntry(registry_, folders_, source, "", false)) << source;
    }
    EXPECT_FALSE(fs::exists(user().parent_path() / "escape.desktop"));
    EXPECT_FALSE(fs::exists(user() / "missing.desktop"));
    // Without a desktop there is nothing to switch.
    EXPECT_FALSE(toggleStartupEntry(registry_, {}, "autostart_user|notes.desktop", "", true));
}

} // namespace
} // namespace test
} // namespace hubora
