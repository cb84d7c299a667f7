// The data folder holds the user's keys and history: only its owner may enter it or read its
// documents, also when an older build left them open to everyone.
#include "platform/agent_log.h"
#include "platform/data_dir.h"
#include "platform/files.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace hubora::test {
namespace {

namespace fs = std::filesystem;

unsigned modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(PrivateFilesTest, TheDataFolderIsTheOwnersAloneAndItsParentsAreLeftAsTheyWere) {
    const fs::path base = freshTempDir();
    ::chmod(base.c_str(), 0755);
    const DataDir fresh(base / "new" / "Hubora");
    EXPECT_EQ(modeOf(fresh.path()), 0700u);
    EXPECT_EQ(modeOf(base), 0755u);
    fs::create_directories(base / "old" / "Hubora");
    ::chmod((base / "old" / "Hubora").c_str(), 0755);
    EXPECT_EQ(modeOf(DataDir(base / "old" / "Hubora").file("data.json").parent_path()), 0700u);
}

TEST(PrivateFilesTest, DocumentsAndFlagsAreCreatedOrNarrowedToTheOwner) {
    const fs::path dir = freshTempDir();
    for (const char* name : {"data.json", "tray_hidden"}) {
        const fs::path file = dir / name;
        std::FILE* open = std::fopen(file.c_str(), "w");
        ASSERT_TRUE(open);
        std::fclose(open);
        ::chmod(file.c_str(), 0644);
    }
    ASSERT_TRUE(writeFileAtomically(dir / "data.json", R"({"key":"secret"})"));
    ASSERT_TRUE(writeFile(dir / "tray_hidden", "1"));
    ASSERT_TRUE(writeFileAtomically(dir / "usage.json", "{}"));
    ASSERT_TRUE(writeFile(dir / "first_run_done", "1"));
    for (const char* name : {"data.json", "tray_hidden", "usage.json", "first_run_done"})
        EXPECT_EQ(modeOf(dir / name), 0600u) << name;
    EXPECT_EQ(readFile(dir / "data.json"), R"({"key":"secret"})");
}

TEST(PrivateFilesTest, TheLogFolderAndBothLogFilesAreTheOwnersAlone) {
    const fs::path logs = freshTempDir() / "logs";
    AgentLog log(logs, 100);
    for (int i = 0; i < 4; ++i)
        log.write(LogLevel::Info, "agent", "a line long enough to move the file on");
    EXPECT_EQ(modeOf(logs), 0700u);
    EXPECT_EQ(modeOf(logs / "agent.log"), 0600u);
    EXPECT_EQ(modeOf(logs / "agent.1.log"), 0600u);
}

} // namespace
} // namespace hubora::test
