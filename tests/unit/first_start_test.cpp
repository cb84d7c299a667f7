#include "agent/first_start.h"

#include "core/thread_start.h"
#include "platform/files.h"
#include "support/fake_launcher.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <thread>

namespace hubora::test {
namespace {

class FirstStartTest : public ::testing::Test {
protected:
    void run(std::optional<std::uint16_t> port = 8765) {
        runFirstStartActions(dir_, port,
                             {.enableAutostart = [this] { ++autostarts_; },
                              .openPageSoon =
                                  [this](std::string a) {
                                      if (!openerStarts_)
                                          return false;
                                      opened_.push_back(a);
                                      return true;
                                  }});
    }
    bool has(std::string_view flag) { return std::filesystem::exists(dir_.file(flag)); }

    DataDir dir_{freshTempDir() / "Hubora"};
    int autostarts_ = 0;
    bool openerStarts_ = true;
    std::vector<std::string> opened_;
};

TEST_F(FirstStartTest, CleanProfileSwitchesAutostartOnAndOpensThePageOnce) {
    run();
    EXPECT_EQ(autostarts_, 1);
    EXPECT_EQ(opened_, std::vector<std::string>{"http://127.0.0.1:8765"});
    EXPECT_EQ(readFile(dir_.file("autostart_init")), "1");
    EXPECT_EQ(readFile(dir_.file("first_run_done")), "1");
    run(8766); // a second start, or a second copy
    EXPECT_EQ(autostarts_, 1);
    EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(FirstStartTest, EachFlagGuardsOnlyItsOwnAction) {
    run();
    std::filesystem::remove(dir_.file("first_run_done"));
    run(8766);
    EXPECT_EQ(autostarts_, 1);
    EXPECT_EQ(opened_.back(), "http://127.0.0.1:8766");
    std::filesystem::remove(dir_.file("autostart_init"));
    run();
    EXPECT_EQ(autostarts_, 2);
    EXPECT_EQ(opened_.size(), 2u);
}

// Without a port the address may be another program's page: it is left for a start with one.
TEST_F(FirstStartTest, WithoutAPortThePageWaitsForALaterStart) {
    run(std::nullopt);
    EXPECT_EQ(autostarts_, 1);
    EXPECT_TRUE(opened_.empty());
    EXPECT_FALSE(has("first_run_done"));
    run(8767);
    EXPECT_EQ(opened_, std::vector<std::string>{"http://127.0.0.1:8767"});
}

TEST_F(FirstStartTest, UnwritableFlagsStillLetBothActionsHappen) {
    // A file where the data folder should be: nothing can be created inside it.
    const auto blocker = freshTempDir() / "blocked";
    writeFile(blocker, "");
    dir_ = DataDir(blocker / "Hubora");
    run();
    run();
    EXPECT_EQ(autostarts_, 2);
    EXPECT_EQ(opened_.size(), 2u);
}

TEST_F(FirstStartTest, APageOpenerThatCannotStartIsTriedAgainNextTime) {
    openerStarts_ = false;
    run();
    EXPECT_FALSE(has("first_run_done"));
    openerStarts_ = true;
    run();
    EXPECT_EQ(opened_, std::vector<std::string>{"http://127.0.0.1:8765"});
    EXPECT_TRUE(has("first_run_done"));
}

TEST(FirstStartOpenerTest, AThreadThatCannotStartIsReported) {
    FakeLauncher& launcher = sharedLauncher();
    launcher.reset();
    failNextThreadStarts(1);
    EXPECT_FALSE(openPageAfter(launcher, "http://127.0.0.1:8765", std::chrono::milliseconds(1)));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(launcher.opened().empty());
}

TEST(FirstStartOpenerTest, OpensTheAddressAfterThePause) {
    FakeLauncher& launcher = sharedLauncher();
    launcher.reset();
    openPageAfter(launcher, "http://127.0.0.1:8765", std::chrono::milliseconds(1));
    for (int i = 0; i < 500 && launcher.opened().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(launcher.opened(), std::vector<std::string>{"http://127.0.0.1:8765"});
}

} // namespace
} // namespace hubora::test
