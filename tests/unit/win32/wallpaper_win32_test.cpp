// The wallpaper as the system reports it. Wine reads it from the user's desktop settings in the
// registry the first time a process asks, so the value is set before anything asks for it (each
// test runs in a process of its own); on Windows the setting lives in the session instead.
#include "core/paths.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "support/fake_launcher.h"
#include "support/test_children.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

constexpr std::string_view kDesktopKey = "Control Panel\\Desktop";

TEST(WallpaperWin32Test, DesktopNamesTheWallpaperTheUserSet) {
    const auto registry = createSystemRegistry([] { return std::filesystem::path(); });
    const auto earlier = registry->readValue(Hive::CurrentUser, kDesktopKey, "Wallpaper");
    const auto picture = freshTempDir() / L"바탕 화면.jpg";
    ASSERT_TRUE(writeFile(picture, "\xff\xd8\xff\xe0 picture"));
    ASSERT_TRUE(registry->createKey(Hive::CurrentUser, kDesktopKey));
    ASSERT_TRUE(registry->writeValue(Hive::CurrentUser, kDesktopKey, "Wallpaper",
                                     RegistryValue::string(pathToUtf8(picture))));

    const auto desktop = createSystemDesktop(sharedLauncher(), systemProcessTable());
    const auto named = desktop->wallpaperPath();

    if (earlier)
        registry->writeValue(Hive::CurrentUser, kDesktopKey, "Wallpaper", *earlier);
    else
        registry->deleteValue(Hive::CurrentUser, kDesktopKey, "Wallpaper");
    EXPECT_EQ(named, picture);
}

} // namespace
} // namespace hubora::test
