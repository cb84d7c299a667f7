// The agent's own start with the session: its entry in the user's autostart folder on a
// freedesktop.org desktop, the Run value elsewhere.
#include "shell/autostart_store.h"

#include "apps/exec_line.h"
#include "platform/env.h"
#include "platform/file_ops.h"
#include "platform/files.h"
#include "platform/json_file_registry.h"
#include "shell/desktop_settings.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

namespace fs = std::filesystem;

TEST(AutostartStoreTest, TheEntryStartsThisExecutableUntilItIsRemovedOrSwitchedOff) {
    const fs::path folder = freshTempDir() / "autostart";
    FreedesktopPlaces places;
    places.autostartFolders = {folder, "/etc/xdg/autostart"};
    JsonFileRegistry registry([dir = freshTempDir()] { return dir / "registry.json"; });
    const auto store = autostartStoreFor(registry, places);
    const fs::path file = folder / "hubora-agent.desktop";

    EXPECT_FALSE(store->enabled());
    store->set(true);
    EXPECT_TRUE(store->enabled());
    const auto entry = parseDesktopEntry(*readWholeFile(file), {});
    ASSERT_TRUE(entry);
    EXPECT_EQ(execArguments(*entry, ""), (std::vector<std::string>{*executablePath()}));
    EXPECT_FALSE(isAutostartEnabled(registry)); // the stand-in is left alone

    // Switched off in the desktop's own settings.
    ASSERT_TRUE(writeFile(file, "[Desktop Entry]\nExec=x\nHidden=true\n"));
    EXPECT_FALSE(store->enabled());
    store->set(true);
    EXPECT_TRUE(store->enabled());
    store->set(false);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(store->enabled());
}

TEST(AutostartStoreTest, WithoutADesktopItIsTheRunValue) {
    JsonFileRegistry registry([dir = freshTempDir()] { return dir / "registry.json"; });
    const auto store = autostartStoreFor(registry, {});
    store->set(true);
    EXPECT_TRUE(isAutostartEnabled(registry));
    EXPECT_TRUE(store->enabled());
    store->set(false);
    EXPECT_FALSE(isAutostartEnabled(registry));
}

} // namespace
} // namespace hubora::test
