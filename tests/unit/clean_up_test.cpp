// /v1/clean/scan and /v1/clean/run on a fake desktop whose temporary folder is a fixture.
#include "control/clean_up.h"
#include "control/control_routes.h"
#include "platform/files.h"
#include "support/file_age.h"
#include "support/handler_call.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

class CleanUpRoutes : public ::testing::Test {
protected:
    void SetUp() override {
        desktop().clear();
        temp_ = freshTempDir();
        desktop().setTempFolder(temp_);
        std::filesystem::create_directories(temp_ / "cache");
        ASSERT_TRUE(writeFile(temp_ / "a.tmp", std::string(10, 'a')));
        ASSERT_TRUE(writeFile(temp_ / "cache" / "b.tmp", std::string(32, 'b')));
        for (const char* old : {"a.tmp", "cache/b.tmp", "cache"})
            ASSERT_TRUE(ageTwoDays(temp_ / old)) << temp_ / old;
        desktop().setRecycleBytes(500);
        sharedAgent().processes().setMemory({{1000, 300}, {1000, 450}});
    }
    FakeDesktop& desktop() { return sharedAgent().desktop(); }
    std::string get(Answer (*handler)(ApiRequest&, ControlContext&), std::string_view target) {
        return bodyOf(answerOf(handler, sharedAgent().agent().control, "GET", target));
    }
    std::filesystem::path temp_;
};

TEST_F(CleanUpRoutes, ScanMeasuresWithoutTouching) {
    EXPECT_EQ(get(handleCleanScan, "/v1/clean/scan"), R"({"temp":42,"recycle":500})");
    EXPECT_TRUE(std::filesystem::exists(temp_ / "cache" / "b.tmp"));
    EXPECT_TRUE(desktop().calls().empty());
}

TEST_F(CleanUpRoutes, DefaultRunEmptiesTempAndRecycleBin) {
    EXPECT_EQ(get(handleCleanRun, "/v1/clean/run"), R"({"freed":542,"memBefore":0,"memAfter":0})");
    EXPECT_TRUE(std::filesystem::exists(temp_));
    EXPECT_TRUE(std::filesystem::is_empty(temp_));
    EXPECT_EQ(desktop().calls(), std::vector<std::string>{"empty"});
    EXPECT_EQ(get(handleCleanScan, "/v1/clean/scan"), R"({"temp":0,"recycle":0})");
}

TEST_F(CleanUpRoutes, TargetsAreWordsFoundAnywhereInTheText) {
    EXPECT_EQ(get(handleCleanRun, "/v1/clean/run?targets=dns"),
              R"({"freed":0,"memBefore":0,"memAfter":0})");
    EXPECT_EQ(desktop().calls(), std::vector<std::string>{"dns"});
    desktop().clear();
    // Letter case matters: nothing is chosen.
    EXPECT_EQ(get(handleCleanRun, "/v1/clean/run?targets=TEMP,Recycle"),
              R"({"freed":0,"memBefore":0,"memAfter":0})");
    EXPECT_TRUE(desktop().calls().empty());
    EXPECT_EQ(get(handleCleanRun, "/v1/clean/run?targets=temporary"),
              R"({"freed":42,"memBefore":0,"memAfter":0})");
    EXPECT_TRUE(desktop().calls().empty());
}

TEST_F(CleanUpRoutes, MemoryIsReadAroundTheTrim) {
    EXPECT_EQ(get(handleCleanRun, "/v1/clean/run?targets=memory"),
              R"({"freed":0,"memBefore":700,"memAfter":550})");
    EXPECT_EQ(desktop().calls(), std::vector<std::string>{"trim"});
}

// Another program's files: written within the day, or (where the system tells) held open.
TEST_F(CleanUpRoutes, WhatIsInUseIsNeitherCountedNorTaken) {
    ASSERT_TRUE(writeFile(temp_ / "cache" / "new.part", std::string(1000, 'n')));
    EXPECT_EQ(get(handleCleanScan, "/v1/clean/scan"), R"({"temp":42,"recycle":500})");
    EXPECT_EQ(get(handleCleanRun, "/v1/clean/run?targets=temp"),
              R"({"freed":42,"memBefore":0,"memAfter":0})");
    EXPECT_TRUE(std::filesystem::exists(temp_ / "cache" / "new.part"));
    EXPECT_EQ(get(handleCleanScan, "/v1/clean/scan"), R"({"temp":0,"recycle":500})");
}

TEST(CleanUp, UnknownTempFolderDeletesNothing) {
    FakeDesktop desktop;
    FakeProcessTable processes;
    desktop.setRecycleBytes(9);
    EXPECT_EQ(scanForCleanUp(desktop).temp, 0u);
    const CleanResult result =
        runCleanUp(desktop, processes, cleanTargetsFrom("temp,recycle,dns,memory"),
                   std::chrono::milliseconds(0));
    EXPECT_EQ(result.freed, 9u);
    EXPECT_EQ(desktop.calls(), (std::vector<std::string>{"empty", "dns", "trim"}));
}

} // namespace
} // namespace hubora::test
