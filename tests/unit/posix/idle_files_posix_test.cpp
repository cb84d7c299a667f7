// The temporary folder holds more than files: the sockets and pipes of running programs, files
// they hold open (lock files among them) and links. However old, none of them is taken or
// counted; only the old regular file is.
#include "platform/files.h"
#include "platform/folder_walk.h"
#include "support/file_age.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace hubora::test {
namespace {

namespace fs = std::filesystem;

constexpr WalkRules kIdleRules{
    .depthLimit = 7, .deleteLinks = false, .idleFor = std::chrono::hours(24)};

// A listening socket's file, as a running program leaves it; the socket stays open.
int bindSocketFile(const fs::path& path) {
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    EXPECT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0) << path;
    ::listen(s, 1);
    return s;
}

TEST(IdleFiles, SocketsPipesHeldFilesAndLinksStayHoweverOld) {
    // A short folder name: a socket's path must fit its address.
    const fs::path root = fs::temp_directory_path() / ("hb-idle-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "sub");
    ASSERT_TRUE(writeFile(root / "old.txt", std::string(64, 'o')));
    ASSERT_TRUE(writeFile(root / "sub" / "app.lock", std::string(8, 'l')));
    const fs::path target = root.string() + "-target.txt"; // outside the walked folder, old too
    ASSERT_TRUE(writeFile(target, std::string(16, 't')));
    ASSERT_EQ(::mkfifo((root / "sub" / "pipe").c_str(), 0600), 0);
    const int socket = bindSocketFile(root / "sub" / "sock");
    fs::create_symlink(target, root / "link");
    fs::create_symlink(root / "nowhere", root / "dangling");
    const int held = ::open((root / "sub" / "app.lock").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    for (const char* name : {"old.txt", "sub/app.lock", "sub/pipe", "sub/sock", "link", "dangling"})
        ASSERT_TRUE(ageTwoDays(root / name)) << name;
    ASSERT_TRUE(ageTwoDays(target));

    EXPECT_EQ(measureFolder(root, kIdleRules), 64u);
    EXPECT_EQ(deleteUnder(root, kIdleRules), 64u);
    EXPECT_FALSE(fs::exists(root / "old.txt"));
    for (const char* kept : {"sub/app.lock", "sub/pipe", "sub/sock", "link", "dangling", "sub"})
        EXPECT_TRUE(fs::exists(fs::symlink_status(root / kept))) << kept;
    EXPECT_TRUE(fs::exists(target));

    // Once let go, the old lock file is just an old file.
    ::close(held);
    EXPECT_EQ(measureFolder(root, kIdleRules), 8u);
    EXPECT_EQ(deleteUnder(root, kIdleRules), 8u);
    ::close(socket);
    fs::remove_all(root);
    fs::remove(target);
}

} // namespace
} // namespace hubora::test
