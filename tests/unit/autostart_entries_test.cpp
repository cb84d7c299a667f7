// What a session starts: which autostart file of a name counts, what on and off mean, and how an
// entry is switched through the user's folder.
#include "core/autostart_entries.h"

#include "core/key_file.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

std::string entry(std::string_view name, std::string_view extra = "") {
    return "[Desktop Entry]\nType=Application\nName=" + std::string(name) +
           "\nName[ko]=" + std::string(name) + " 한\nExec=" + std::string(name) + " --tray\n" +
           std::string(extra);
}

// The user's folder, then two system folders.
const std::vector<AutostartFolder> kFolders = {
    {{"mine.desktop", entry("mine")},
     {"off.desktop", entry("off", "Hidden=true\n")},
     // A bare switch: the system's file still says what is started.
     {"sync.desktop", "[Desktop Entry]\nHidden=true\n"},
     {"tweak.desktop", entry("tweak-user", "X-GNOME-Autostart-enabled=false\n")}},
    {{"sync.desktop", entry("sync")},
     {"tweak.desktop", entry("tweak")},
     {"kde.desktop", entry("kde", "OnlyShowIn=KDE;\n")},
     {"notgnome.desktop", entry("notgnome", "NotShowIn=GNOME;\n")},
     {"missing.desktop", entry("missing", "TryExec=/nowhere/missing\n")},
     {"link.desktop", "[Desktop Entry]\nType=Link\nName=l\nExec=x\n"},
     {"noexec.desktop", "[Desktop Entry]\nType=Application\nName=n\n"},
     {"shadowed.desktop", entry("shadowed-high")}},
    {{"shadowed.desktop", entry("shadowed-low", "Hidden=true\n")},
     {"plain.desktop", entry("plain")}},
};

TEST(AutostartEntriesTest, TheFirstFolderOfANameCountsAndTheSessionDecidesWhatIsListed) {
    const auto installed = [](const std::string& program) { return program != "/nowhere/missing"; };
    const auto items = autostartItems(kFolders, {"ubuntu", "GNOME"}, installed);
    struct Expected {
        std::string id, name;
        bool enabled, system;
    };
    const std::vector<Expected> expected = {
        {"mine.desktop", "mine 한", true, false},
        {"off.desktop", "off 한", false, false},
        {"plain.desktop", "plain 한", true, true},
        {"shadowed.desktop", "shadowed-high 한", true, true},
        {"sync.desktop", "sync 한", false, true},
        {"tweak.desktop", "tweak-user 한", false, true},
    };
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].id, expected[i].id);
        EXPECT_EQ(items[i].entry.name, expected[i].name) << expected[i].id;
        EXPECT_EQ(items[i].enabled, expected[i].enabled) << expected[i].id;
        EXPECT_EQ(items[i].system, expected[i].system) << expected[i].id;
    }
    EXPECT_EQ(items[4].entry.exec, "sync --tray");
}

TEST(AutostartEntriesTest, OnlyPlainDesktopFileNamesAreIds) {
    for (std::string_view id : {"a.desktop", "org.gnome.Foo.desktop", "with space.desktop"})
        EXPECT_TRUE(isAutostartFileId(id)) << id;
    for (std::string_view id : {"", ".desktop", "../x.desktop", "a/b.desktop", "..\\x.desktop",
                                ".hidden.desktop", "a.desktop.txt", "a\n.desktop"})
        EXPECT_FALSE(isAutostartFileId(id)) << id;
}

bool hiddenIn(const std::string& text) {
    return KeyFile::parse(text).boolean("Desktop Entry", "Hidden");
}

TEST(AutostartEntriesTest, SwitchesGoToTheUsersFolder) {
    using Kind = AutostartSwitch::Kind;
    // The user's own file is switched in place, keeping what else it says.
    auto change = switchAutostart(kFolders, "mine.desktop", false);
    ASSERT_EQ(change.kind, Kind::Write);
    EXPECT_TRUE(hiddenIn(change.userText));
    EXPECT_NE(change.userText.find("Name[ko]=mine 한"), std::string::npos);
    change = switchAutostart(kFolders, "off.desktop", true);
    EXPECT_FALSE(hiddenIn(change.userText));

    // A system entry is switched off by a copy of it that says Hidden=true.
    change = switchAutostart(kFolders, "plain.desktop", false);
    ASSERT_EQ(change.kind, Kind::Write);
    EXPECT_EQ(change.userText, withKeyFileValue(entry("plain"), "Desktop Entry", "Hidden", "true"));
    // On already, with nothing of the user's: nothing to write.
    EXPECT_EQ(switchAutostart(kFolders, "plain.desktop", true).kind, Kind::Unchanged);
    // Of two system files the earlier folder's counts, here one that starts.
    EXPECT_EQ(switchAutostart(kFolders, "shadowed.desktop", true).kind, Kind::Unchanged);

    // On also undoes GNOME's switch.
    change = switchAutostart(kFolders, "tweak.desktop", true);
    const auto tweak = parseDesktopEntry(change.userText, {});
    ASSERT_TRUE(tweak);
    EXPECT_TRUE(startsWithSession(*tweak));

    EXPECT_EQ(switchAutostart(kFolders, "unknown.desktop", false).kind, Kind::Unknown);
    EXPECT_EQ(switchAutostart({}, "mine.desktop", false).kind, Kind::Unknown);
}

} // namespace
} // namespace hubora
