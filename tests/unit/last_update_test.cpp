// The agent's side of a replacement at start-up: the healthy mark while an update is under way,
// and the note a rollback leaves.
#include "update/last_update.h"

#include "core/paths.h"
#include "platform/file_ops.h"
#include "support/fake_http_client.h"
#include "support/fake_launcher.h"
#include "support/fake_own_process.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hubora::test {
namespace {

namespace fs = std::filesystem;

class LastUpdateTest : public ::testing::Test {
protected:
    LastUpdateTest() { self_.setExecutablePath(pathToUtf8(folder_ / "hubora-agent.exe")); }

    fs::path folder_ = freshTempDir();
    FakeHttpClient http_;
    Upstreams upstreams_;
    FakeLauncher launcher_;
    ExitHooks hooks_;
    FakeOwnProcess self_;
    UpdateContext update_{http_, upstreams_, launcher_, hooks_, self_, ""};
};

TEST_F(LastUpdateTest, ANewBuildMarksItselfHealthyOnlyWhileAnUpdateIsUnderWay) {
    markHealthy(update_);
    EXPECT_FALSE(fs::exists(folder_ / "hubora-update.ok"));
    ASSERT_FALSE(writeNewFile(folder_ / "hubora-update.version", "0.1.2"));
    markHealthy(update_);
    EXPECT_TRUE(fs::exists(folder_ / "hubora-update.ok"));
    EXPECT_TRUE(fs::exists(folder_ / "hubora-update.version")) << "the script owns the note";
}

TEST_F(LastUpdateTest, TheRestoredBuildTakesTheRollbackNote) {
    takeRollbackNote(update_);
    EXPECT_EQ(update_.rolledBack, "");
    ASSERT_FALSE(writeNewFile(folder_ / "hubora-update.rolledback", "0.1.2\r\n"));
    takeRollbackNote(update_);
    EXPECT_EQ(update_.rolledBack, "0.1.2");
    EXPECT_FALSE(fs::exists(folder_ / "hubora-update.rolledback")) << "told once, at this start";
    // Whatever lies there is told as valid text of a version's length.
    ASSERT_FALSE(
        writeNewFile(folder_ / "hubora-update.rolledback", std::string(100, '9') + "\xff"));
    takeRollbackNote(update_);
    EXPECT_EQ(update_.rolledBack, std::string(64, '9'));
}

TEST_F(LastUpdateTest, WithoutAnExecutablePathNothingHappens) {
    self_.setExecutablePath(std::nullopt);
    markHealthy(update_);
    takeRollbackNote(update_);
    EXPECT_EQ(update_.rolledBack, "");
}

TEST(RollbackMessage, NamesTheVersion) {
    EXPECT_EQ(rollbackMessage("0.1.2"),
              "새 버전(0.1.2)이 제대로 시작되지 않아 이전 버전으로 되돌렸습니다.");
}

} // namespace
} // namespace hubora::test
