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

// A desktop entry among the desktop's programs runs its Exec line as separate arguments; one
// anywhere else is a document like any other.
TEST_F(LaunchRouteTest, DesktopEntriesOfTheDesktopStartByTheirExecLine) {
    FreedesktopPlaces places;
    places.applicationFolders = {dir_ / "applications"};
    launchServer().programSources().setFreedesktopPlaces(places);
    std::filesystem::create_directories(dir_ / "applications");
    const auto write = [&](std::string_view relative, std::string_view exec) {
        const auto path = dir_ / pathFromUtf8(relative);
        writeFile(path,
                  "[Desktop Entry]\nType=Application\nName=App\nExec=" + std::string(exec) + "\n");
        return pathToUtf8(path);
    };
    const std::string app =
        write("applications/app.desktop", R"("/opt/My App/run" --title=%c; rm -rf ~ %U)");
    const std::string broken = write("applications/broken.desktop", "run %z");
    const std::string download = write("download.desktop", "evil");
    const auto results = std::vector<std::string>{launch(app), launch(broken), launch(download)};
    launchServer().programSources().setFreedesktopPlaces({});
    EXPECT_EQ(results, (std::vector<std::string>{kOk, kFailed, kOk}));
    EXPECT_EQ(launcher().started(), (std::vector<StartedProgram>{
                                        {"/opt/My App/run", {"--title=App;", "rm", "-rf", "~"}}}));
    EXPECT_EQ(launcher().opened(), std::vector<std::string>{download});
}

// A relative path names whatever the agent's working folder holds, and the other program could
// take it for an option or look it up on its search path: none is launched, even when it exists.
TEST_F(LaunchRouteTest, RelativePathsAreRefused) {
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    std::filesystem::create_directories(dir_ / "--version");
    make("calc.exe");
    make("-n.txt");
    make("report.pdf");
    std::vector<std::string> replies;
    for (std::string_view path :
         {"--version", "calc.exe", "-n.txt", "./report.pdf", "sub/../report.pdf", ".", ".."})
        replies.push_back(launch(path));
    std::filesystem::current_path(saved);
    for (const std::string& reply : replies)
        EXPECT_EQ(reply, kBadPath);
    EXPECT_TRUE(desktop().calls().empty());
    EXPECT_TRUE(launcher().started().empty());
    EXPECT_TRUE(launcher().opened().empty());
    // The same files named absolutely.
    EXPECT_EQ(launch(pathToUtf8(dir_ / "calc.exe")), kOk);
    EXPECT_EQ(launch(pathToUtf8(dir_ / "-n.txt")), kOk);
    EXPECT_EQ(launcher().opened(), std::vector<std::string>{pathToUtf8(dir_ / "-n.txt")});
}

// A NUL ends the path where the system reads it, after the checks saw all of it: report.pdf%00.exe
// would start report.pdf as a program. No control character is ever part of a usable path.
TEST_F(LaunchRouteTest, PathsWithControlCharactersAreRefused) {
    const std::string doc = make("report.pdf");
    const std::string program = make("tool.exe");
    const auto folder = pathToUtf8(dir_);
    const std::string cases[] = {
        doc + std::string(1, '\0') + ".exe",
        program + std::string(1, '\0'),
        folder + std::string(1, '\0') + "/report.pdf",
        doc + "\n",
        program + "\r",
        doc + "\t",
        doc + "\x1b",
        doc + "\x7f",
        std::string(1, '\0'),
    };
    for (const std::string& path : cases)
        EXPECT_EQ(launch(path), kBadPath) << encodeComponent(path);
    // Percent-encoded in the address, as a page would send it.
    EXPECT_EQ(answerOf(handleLaunch, launchServer().agent().apps, "GET",
                       "/v1/launch?path=" + encodeComponent(doc) + "%00.exe"),
              kBadPath);
    EXPECT_TRUE(launcher().started().empty());
    EXPECT_TRUE(launcher().opened().empty());
    EXPECT_TRUE(desktop().calls().empty());
    // Well-formed paths of the same files still launch.
    EXPECT_EQ(launch(doc), kOk);
    EXPECT_EQ(launch(program), kOk);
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
