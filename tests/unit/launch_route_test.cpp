// /v1/launch decides between folder, program and document, and hands the path on untouched.
#include "apps/apps_routes.h"
#include "core/paths.h"
#include "gateway/encode_component.h"
#include "platform/files.h"
#include "support/handler_call.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <thread>

namespace hubora::test {
namespace {

using namespace std::chrono_literals;

// Focus searches outlive their request, so the agent they use is never freed.
TestAgent& launchServer() {
    static auto* server = new TestAgent();
    return *server;
}

class LaunchRouteTest : public ::testing::Test {
protected:
    void SetUp() override {
        launcher().reset();
        desktop().clear();
        dir_ = freshTempDir();
    }
    FakeLauncher& launcher() { return launchServer().launcher(); }
    FakeDesktop& desktop() { return launchServer().desktop(); }
    std::string launch(std::string_view path, std::string_view method = "POST") {
        return answerOf(handleLaunch, launchServer().agent().apps, method,
                        "/v1/launch?path=" + encodeComponent(path));
    }
    std::string make(std::string_view name) {
        const auto p = dir_ / pathFromUtf8(name);
        writeFile(p, "x");
        return pathToUtf8(p);
    }
    template <typename Check> bool eventually(Check check) {
        for (int i = 0; i < 200 && !check(); ++i)
            std::this_thread::sleep_for(10ms);
        return check();
    }

    std::filesystem::path dir_;
};

const std::string kOk = rawJsonAnswer("200 OK", R"({"ok":true})");
const std::string kFailed = rawJsonAnswer("500 Error", R"({"ok":false})");
const std::string kBadPath = rawJsonAnswer("400 Bad Request", R"({"error":"path"})");

TEST_F(LaunchRouteTest, FoldersAreShownByTheDesktop) {
    const auto folder = dir_ / pathFromUtf8("a folder & 'its' name; 100% ^");
    std::filesystem::create_directories(folder);
    EXPECT_EQ(launch(pathToUtf8(folder), "GET"), kOk);
    EXPECT_EQ(desktop().calls(), std::vector<std::string>{"folder " + pathToUtf8(folder)});
    EXPECT_TRUE(launcher().started().empty());
    EXPECT_TRUE(launcher().opened().empty());
}

TEST_F(LaunchRouteTest, ProgramsStartDirectlyWithoutArguments) {
    const std::string program = make("Tool Name.EXE");
    EXPECT_EQ(launch(program), kOk);
    ASSERT_EQ(launcher().started().size(), 1u);
    EXPECT_EQ(launcher().started()[0], (StartedProgram{program, {}}));
    // The fake's first process is 100, its window 1000.
    EXPECT_TRUE(eventually([&] { return !launcher().broughtToFront().empty(); }));
    EXPECT_EQ(launcher().broughtToFront(), std::vector<WindowHandle>{1000});
}

TEST_F(LaunchRouteTest, DocumentsGoToTheDefaultHandlerVerbatim) {
    for (std::string_view name : {"report.txt", "it's quoted & 50% (done) !x!.pdf", "exe.exe.txt",
                                  "-starts-with-dash", "한글 문서.hwp"}) {
        const std::string doc = make(name);
        EXPECT_EQ(launch(doc), kOk) << name;
        EXPECT_EQ(launcher().opened().back(), doc);
    }
    EXPECT_TRUE(launcher().started().empty());
}

// Relative paths are what the agent's working folder holds; the other program must get the file
// that was checked, in a form it cannot take for an option or look up on its search path.
TEST_F(LaunchRouteTest, RelativePathsReachOtherProgramsAbsolute) {
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    std::filesystem::create_directories(dir_ / "--version");
    make("calc.exe");
    make("-n.txt");
    const std::string folderReply = launch("--version");
    const std::string programReply = launch("calc.exe");
    const std::string documentReply = launch("-n.txt");
    std::filesystem::current_path(saved);
    EXPECT_EQ(folderReply, kOk);
    EXPECT_EQ(programReply, kOk);
    EXPECT_EQ(documentReply, kOk);
    EXPECT_EQ(desktop().calls(),
              std::vector<std::string>{"folder " + pathToUtf8(dir_ / "--version")});
    EXPECT_EQ(launcher().started(),
              (std::vector<StartedProgram>{{pathToUtf8(dir_ / "calc.exe"), {}}}));
    EXPECT_EQ(launcher().opened(), std::vector<std::string>{pathToUtf8(dir_ / "-n.txt")});
}

TEST_F(LaunchRouteTest, FailuresToStartOrOpenAreServerErrors) {
    desktop().setShowFolderSucceeds(false);
    launcher().setStartSucceeds(false);
    launcher().setOpenSucceeds(false);
    EXPECT_EQ(launch(pathToUtf8(dir_)), kFailed);
    EXPECT_EQ(launch(make("a.exe")), kFailed);
    EXPECT_EQ(launch(make("a.txt")), kFailed);
}

TEST_F(LaunchRouteTest, NothingThatIsNotOnDiskIsLaunched) {
    for (std::string_view path :
         {std::string_view(""), std::string_view("http://example.com/"),
          std::string_view("ms-settings:"), std::string_view("/no/such/file.txt")})
        EXPECT_EQ(launch(path), kBadPath) << path;
    EXPECT_EQ(answerOf(handleLaunch, launchServer().agent().apps, "GET", "/v1/launch"), kBadPath);
    EXPECT_EQ(launch(pathToUtf8(dir_ / "missing.exe")), kBadPath);
    EXPECT_TRUE(launcher().started().empty());
    EXPECT_TRUE(launcher().opened().empty());
    EXPECT_TRUE(desktop().calls().empty());
}

} // namespace
} // namespace hubora::test
