// The media keys on a Linux desktop: the player keys reach the active MPRIS player on a private
// session bus of the test's own, the volume keys run the sound server's command found on PATH.
#include "platform/desktop.h"
#include "platform/file_ops.h"
#include "platform/files.h"
#include "platform/process_launcher.h"
#include "posix/ready_program.h"
#include "posix/scoped_env.h"
#include "support/test_children.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace hubora::test {
namespace {

namespace fs = std::filesystem;

std::string recorded(const fs::path& file) {
    return readWholeFile(file).value_or("");
}

TEST(MediaKeysPosix, PlayerKeysGoToThePlayingPlayerElseToTheFirst) {
    const fs::path dir = freshTempDir();
    ReadyProgram bus("/usr/bin/dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    ASSERT_FALSE(bus.firstLine().empty()) << "dbus-daemon did not start";
    const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", bus.firstLine());
    const auto launcher = createSystemLauncher();
    const auto desktop = createSystemDesktop(*launcher, systemProcessTable());

    // No player on the bus: nothing to call, and nothing breaks.
    desktop->mediaKey(MediaKey::PlayPause);

    const fs::path first = dir / "first.txt", playing = dir / "playing.txt";
    {
        ReadyProgram paused(HUBORA_FAKE_PLAYER, {"aaa", "Paused", first.string()});
        ReadyProgram active(HUBORA_FAKE_PLAYER, {"zzz", "Playing", playing.string()});
        ASSERT_TRUE(paused.ready() && active.ready());
        for (MediaKey key :
             {MediaKey::PlayPause, MediaKey::Next, MediaKey::Previous, MediaKey::Stop})
            desktop->mediaKey(key);
        EXPECT_EQ(recorded(playing), "PlayPause\nNext\nPrevious\nStop\n");
        EXPECT_EQ(recorded(first), "");
    }
    ReadyProgram stopped(HUBORA_FAKE_PLAYER, {"bbb", "Stopped", playing.string()});
    ReadyProgram paused(HUBORA_FAKE_PLAYER, {"aaa", "Paused", first.string()});
    ASSERT_TRUE(stopped.ready() && paused.ready());
    desktop->mediaKey(MediaKey::Next);
    EXPECT_EQ(recorded(first), "Next\n");
}

// A stand-in for a sound server's command that records its arguments, one a line.
void putRecorder(const fs::path& bin, const std::string& name, const fs::path& record) {
    ASSERT_TRUE(writeFile(bin / name, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" >> '" +
                                          record.string() + "'\n"));
    fs::permissions(bin / name, fs::perms::owner_all);
}

TEST(MediaKeysPosix, VolumeKeysRunWpctlElsePactlWithoutAShell) {
    const fs::path dir = freshTempDir(), bin = dir / "bin", record = dir / "record.txt";
    fs::create_directories(bin);
    const ScopedEnv path("PATH", bin.string() + ":/usr/bin:/bin");
    const auto launcher = createSystemLauncher();
    const auto desktop = createSystemDesktop(*launcher, systemProcessTable());

    putRecorder(bin, "pactl", record);
    desktop->mediaKey(MediaKey::VolumeUp);
    desktop->mediaKey(MediaKey::Mute);
    const std::string pactl = (bin / "pactl").string();
    EXPECT_EQ(recorded(record), pactl + "\nset-sink-volume\n@DEFAULT_SINK@\n+4%\n" + pactl +
                                    "\nset-sink-mute\n@DEFAULT_SINK@\ntoggle\n");

    fs::remove(record);
    putRecorder(bin, "wpctl", record);
    desktop->mediaKey(MediaKey::VolumeDown);
    EXPECT_EQ(recorded(record),
              (bin / "wpctl").string() + "\nset-volume\n@DEFAULT_AUDIO_SINK@\n4%-\n");
}

} // namespace
} // namespace hubora::test
