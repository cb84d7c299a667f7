// The programs of a Linux desktop from its desktop entries: which are shown, which copy of an
// entry counts, and which .desktop files launching and icons treat as programs.
#include "apps/desktop_catalog.h"

#include "core/paths.h"
#include "platform/files.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

class DesktopCatalogTest : public ::testing::Test {
protected:
    DesktopCatalogTest() {
        places_.applicationFolders = {root_ / "home" / "applications",
                                      root_ / "system" / "applications"};
        places_.currentDesktops = {"XFCE"};
    }
    // A desktop entry at `relative` below "home" or "system"; its path as the catalog gives it.
    std::string entry(std::string_view relative, std::string_view lines) {
        // In the system's own spelling, as the scan gives it (backslashes on Windows).
        const auto path = (root_ / pathFromUtf8(relative)).make_preferred();
        std::filesystem::create_directories(path.parent_path());
        writeFile(path, "[Desktop Entry]\nType=Application\n" + std::string(lines));
        return pathToText(path);
    }
    std::vector<AppEntry> scan() {
        std::vector<AppEntry> entries;
        scanDesktopEntries(places_, entries);
        std::sort(entries.begin(), entries.end(),
                  [](const AppEntry& a, const AppEntry& b) { return a.name < b.name; });
        return entries;
    }

    std::filesystem::path root_ = test::freshTempDir();
    FreedesktopPlaces places_;
};

TEST_F(DesktopCatalogTest, ShownEntriesUnderTheirKoreanName) {
    const auto editor = entry("system/applications/editor.desktop",
                              "Name=Editor\nName[ko]=편집기\nExec=editor %F\n");
    const auto files = entry("system/applications/files.desktop", "Name=Files\nExec=files\n");
    const auto xfce = entry("system/applications/xfce-only.desktop",
                            "Name=Xfce Tool\nExec=tool\nOnlyShowIn=XFCE;LXDE;\n");
    const std::string hiddenOnes[][2] = {
        {"no-display", "Name=Helper\nExec=helper\nNoDisplay=true\n"},
        {"hidden", "Name=Gone\nExec=gone\nHidden=true\n"},
        {"gnome-only", "Name=Gnome Tool\nExec=tool\nOnlyShowIn=GNOME;\n"},
        {"not-xfce", "Name=Not Here\nExec=tool\nNotShowIn=KDE;XFCE;\n"},
        {"terminal", "Name=Top\nExec=htop\nTerminal=true\n"},
        {"link", "Name=Site\nType=Link\nURL=https://example.com\n"},
        {"no-exec", "Name=Nothing\n"},
        {"bad-code", "Name=Bad\nExec=app %z\n"},
        {"no-name", "Exec=app\n"},
        {"missing-try", "Name=Absent\nExec=absent\nTryExec=/nonexistent/absent\n"},
    };
    for (const auto& [name, lines] : hiddenOnes)
        entry("system/applications/" + name + ".desktop", lines);
    entry("system/applications/readme.txt", "Name=Text\nExec=text\n");
    EXPECT_EQ(scan(),
              (std::vector<AppEntry>{{"Files", files}, {"Xfce Tool", xfce}, {"편집기", editor}}));
}

TEST_F(DesktopCatalogTest, TheUsersCopyOfAnEntryOverridesTheSystemsOne) {
    entry("system/applications/editor.desktop", "Name=Editor\nExec=editor\n");
    const auto mine = entry("home/applications/editor.desktop", "Name=My Editor\nExec=editor\n");
    entry("system/applications/player.desktop", "Name=Player\nExec=player\n");
    entry("home/applications/player.desktop", "Name=Player\nExec=player\nHidden=true\n");
    EXPECT_EQ(scan(), (std::vector<AppEntry>{{"My Editor", mine}}));
}

TEST_F(DesktopCatalogTest, SubfoldersAreVendorPrefixesOfTheId) {
    // kde/viewer.desktop has the id kde-viewer.desktop, which the user's file overrides.
    entry("system/applications/kde/viewer.desktop", "Name=Viewer\nExec=viewer\n");
    const auto mine =
        entry("home/applications/kde-viewer.desktop", "Name=My Viewer\nExec=viewer\n");
    const auto deep = entry("system/applications/a/b/c/deep.desktop", "Name=Deep\nExec=deep\n");
    entry("system/applications/a/b/c/d/deeper.desktop", "Name=Deeper\nExec=deeper\n");
    EXPECT_EQ(scan(), (std::vector<AppEntry>{{"Deep", deep}, {"My Viewer", mine}}));
}

TEST_F(DesktopCatalogTest, OnlyEntriesInTheApplicationFoldersAreProgramsToLaunch) {
    const auto inside = entry("system/applications/sub/editor.desktop", "Name=Editor\nExec=e\n");
    const auto outside = entry("downloads/evil.desktop", "Name=Evil\nExec=evil\n");
    const auto climbing =
        root_ / "system" / "applications" / ".." / ".." / "downloads" / "evil.desktop";
    ASSERT_TRUE(applicationEntryAt(places_, pathFromUtf8(inside)));
    EXPECT_EQ(applicationEntryAt(places_, pathFromUtf8(inside))->name, "Editor");
    EXPECT_FALSE(applicationEntryAt(places_, pathFromUtf8(outside)));
    EXPECT_FALSE(applicationEntryAt(places_, climbing));
    EXPECT_FALSE(applicationEntryAt(FreedesktopPlaces{}, pathFromUtf8(inside)));
}

} // namespace
} // namespace hubora
