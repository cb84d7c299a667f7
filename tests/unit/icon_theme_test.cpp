// Named icons in a small icon theme: the user's theme before those it inherits, the nearest
// size, SVG from a scalable folder, pixmaps last.
#include "apps/icon_theme.h"

#include "core/paths.h"
#include "platform/files.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

constexpr std::string_view kHicolorIndex = "[Icon Theme]\nName=Hicolor\n"
                                           "Directories=16x16/apps,48x48/apps,48x48@2/apps,"
                                           "scalable/apps\n"
                                           "[16x16/apps]\nSize=16\nType=Threshold\n"
                                           "[48x48/apps]\nSize=48\nType=Fixed\n"
                                           "[48x48@2/apps]\nSize=48\nScale=2\nType=Fixed\n"
                                           "[scalable/apps]\nSize=128\nMinSize=8\nMaxSize=512\n"
                                           "Type=Scalable\n";
constexpr std::string_view kUserIndex = "[Icon Theme]\nName=Mine\nInherits=hicolor\n"
                                        "Directories=32x32/apps\n"
                                        "[32x32/apps]\nSize=32\nType=Fixed\n";

class IconThemeTest : public ::testing::Test {
protected:
    IconThemeTest() {
        places_.iconFolders = {root_ / "home-icons", root_ / "icons"};
        places_.pixmapFolders = {root_ / "pixmaps"};
        places_.iconThemes = {"Mine"};
        file("icons/hicolor/index.theme", kHicolorIndex);
        file("home-icons/Mine/index.theme", kUserIndex);
    }
    std::filesystem::path file(std::string_view relative, std::string_view text = "icon") {
        const auto path = root_ / pathFromUtf8(relative);
        std::filesystem::create_directories(path.parent_path());
        writeFile(path, text);
        return path;
    }
    std::optional<std::filesystem::path> find(std::string_view icon) {
        return findIconFile(icon, places_, 48);
    }

    std::filesystem::path root_ = test::freshTempDir();
    FreedesktopPlaces places_;
};

TEST_F(IconThemeTest, TheNearestSizeOfTheFirstThemeThatHasTheIcon) {
    file("icons/hicolor/16x16/apps/editor.png");
    const auto editor48 = file("icons/hicolor/48x48/apps/editor.png");
    file("icons/hicolor/48x48@2/apps/viewer.png");
    const auto viewer16 = file("icons/hicolor/16x16/apps/viewer.png");
    file("icons/hicolor/16x16/apps/drawing.png");
    const auto drawingSvg = file("icons/hicolor/scalable/apps/drawing.svg");
    // The user's theme has it at 32 px only; that wins over hicolor's exact 48 px.
    const auto mine32 = file("home-icons/Mine/32x32/apps/mine.png");
    file("icons/hicolor/48x48/apps/mine.png");
    const auto legacy = file("pixmaps/legacy.png");
    file("pixmaps/old.xpm");
    EXPECT_EQ(find("editor"), editor48);
    EXPECT_EQ(find("viewer"), viewer16);
    EXPECT_EQ(find("drawing"), drawingSvg);
    EXPECT_EQ(find("mine"), mine32);
    EXPECT_EQ(find("legacy"), legacy);
    EXPECT_EQ(find("old"), std::nullopt);
    EXPECT_EQ(find("absent"), std::nullopt);
}

TEST_F(IconThemeTest, AbsolutePathsArePicturesOnlyAndNamesNeverClimbOut) {
    const auto picture = file("elsewhere/picture.svg");
    file("elsewhere/picture.xpm");
    file("icons/secret.png");
    EXPECT_EQ(find(pathToText(picture)), picture);
    EXPECT_EQ(find(pathToText(root_ / "elsewhere" / "picture.xpm")), std::nullopt);
    EXPECT_EQ(find("../secret"), std::nullopt);
    EXPECT_EQ(find(".."), std::nullopt);
    EXPECT_EQ(find(""), std::nullopt);
}

TEST_F(IconThemeTest, ThemesThatInheritInACircleEnd) {
    file("icons/A/index.theme", "[Icon Theme]\nInherits=B\nDirectories=\n");
    file("icons/B/index.theme", "[Icon Theme]\nInherits=A\nDirectories=\n");
    const auto editor = file("icons/hicolor/48x48/apps/editor.png");
    places_.iconThemes = {"A"};
    EXPECT_EQ(find("editor"), editor);
}

} // namespace
} // namespace hubora
