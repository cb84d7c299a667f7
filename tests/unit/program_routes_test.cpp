// The program routes on an agent built from fakes: catalog caching, icon answers, browse and
// recent answers.
#include "apps/app_catalog.h"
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

class ProgramRoutesTest : public ::testing::Test {
protected:
    ProgramRoutesTest() {
        sources().setFolderVariable("USERPROFILE", pathToText(root_ / "home"));
        sources().setFolderVariable("APPDATA", pathToText(root_ / "appdata"));
    }
    FakeProgramSources& sources() { return server_.programSources(); }
    std::string get(Answer (*handler)(ApiRequest&, AppsContext&), std::string_view target) {
        return answerOf(handler, server_.agent().apps, "GET", target);
    }
    std::string make(std::string_view relative) {
        const auto path = root_ / pathFromUtf8(relative);
        std::filesystem::create_directories(path.parent_path());
        writeFile(path, "MZ");
        return pathToText(path);
    }

    std::filesystem::path root_ = freshTempDir();
    TestAgent server_;
};

TEST_F(ProgramRoutesTest, AppsAnswerTheCatalogAndReuseItWithinAMinute) {
    EXPECT_EQ(get(handleApps, "/v1/apps?x=1"), rawJsonAnswer("200 OK", "[]"));
    // A program registered within the minute shows only once the cached answer is stale.
    const std::string app = make("App/app.exe");
    const std::string key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\App";
    server_.registry().createKey(Hive::CurrentUser, key);
    server_.registry().writeValue(Hive::CurrentUser, key, "DisplayName",
                                  RegistryValue::string("App"));
    server_.registry().writeValue(Hive::CurrentUser, key, "DisplayIcon",
                                  RegistryValue::string(app));
    EXPECT_EQ(get(handleApps, "/v1/apps"), rawJsonAnswer("200 OK", "[]"));
}

TEST_F(ProgramRoutesTest, AppsListRegistryProgramsAndShortcuts) {
    const std::string app = make("App/app.exe");
    const std::string key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\App";
    server_.registry().createKey(Hive::LocalMachine, key);
    server_.registry().writeValue(Hive::LocalMachine, key, "DisplayName",
                                  RegistryValue::string("한글 App"));
    server_.registry().writeValue(Hive::LocalMachine, key, "DisplayIcon",
                                  RegistryValue::string(app + ",0"));
    EXPECT_EQ(bodyOf(get(handleApps, "/v1/apps")), catalogJson({{"한글 App", app}}));
}

TEST_F(ProgramRoutesTest, AppIconAnswers) {
    const std::string exe = make("Bin/tool.exe");
    const std::string doc = make("Bin/readme.txt");

    const std::string missing = rawJsonAnswer("404 Not Found", R"({"error":"icon"})");
    EXPECT_EQ(get(handleAppIcon, "/v1/appicon"), missing);
    EXPECT_EQ(
        get(handleAppIcon, "/v1/appicon?path=" + encodeComponent(pathToText(root_ / "absent.exe"))),
        missing);
    EXPECT_EQ(sources().extractions(), 0);

    const std::string png = "PNG:" + exe;
    const std::string answer = get(handleAppIcon, "/v1/appicon?path=" + encodeComponent(exe));
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n")) << answer;
    EXPECT_NE(answer.find("Content-Type: image/png\r\n"), std::string::npos);
    EXPECT_NE(answer.find("Cache-Control: max-age=86400\r\n"), std::string::npos);
    EXPECT_EQ(bodyOf(answer), png);
    EXPECT_EQ(bodyOf(get(handleAppIcon, "/v1/appicon?path=" + encodeComponent(exe))), png);
    EXPECT_EQ(sources().extractions(), 1);

    EXPECT_EQ(get(handleAppIcon, "/v1/appicon?path=" + encodeComponent(doc)), missing);
    EXPECT_EQ(get(handleAppIcon, "/v1/appicon?path=" + encodeComponent(doc)), missing);
    EXPECT_EQ(sources().extractions(), 2);
    // A control character makes no usable path, whatever file the rest names.
    for (std::string_view tail : {"%00", "%00.txt", "%0A", "%7F"})
        EXPECT_EQ(
            get(handleAppIcon, "/v1/appicon?path=" + encodeComponent(exe) + std::string(tail)),
            missing)
            << tail;
    EXPECT_EQ(sources().extractions(), 2);
}

// A Linux desktop's programs: listed from their desktop entries, with their theme icons, an SVG
// one as a picture that can run nothing.
TEST_F(ProgramRoutesTest, DesktopEntriesAreProgramsWithThemeIcons) {
    FreedesktopPlaces places;
    places.applicationFolders = {root_ / "share" / "applications"};
    places.iconFolders = {root_ / "share" / "icons"};
    sources().setFreedesktopPlaces(places);
    const auto write = [&](std::string_view relative, std::string_view text) {
        const auto path = (root_ / "share" / pathFromUtf8(relative)).make_preferred();
        std::filesystem::create_directories(path.parent_path());
        writeFile(path, text);
        return pathToText(path);
    };
    write("icons/hicolor/index.theme",
          "[Icon Theme]\nDirectories=48x48/apps\n[48x48/apps]\nSize=48\nType=Fixed\n");
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg"><script>x()</script></svg>)";
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "rest of the picture";
    write("icons/hicolor/48x48/apps/editor.svg", svg);
    write("icons/hicolor/48x48/apps/viewer.png", png);
    write("icons/hicolor/48x48/apps/odd.png", "not a picture");
    const auto app = [&](std::string_view id, std::string_view name, std::string_view icon) {
        return write("applications/" + std::string(id) + ".desktop",
                     "[Desktop Entry]\nType=Application\nExec=" + std::string(id) +
                         " %U\nName=" + std::string(name) + "\nIcon=" + std::string(icon) + "\n");
    };
    const std::string editor = app("editor", "편집기", "editor");
    const std::string viewer = app("viewer", "Viewer", "viewer");
    const std::string odd = app("odd", "Odd", "odd");

    EXPECT_EQ(bodyOf(get(handleApps, "/v1/apps")),
              catalogJson({{"Odd", odd}, {"Viewer", viewer}, {"편집기", editor}}));
    const std::string svgAnswer = get(handleAppIcon, "/v1/appicon?path=" + encodeComponent(editor));
    EXPECT_TRUE(svgAnswer.starts_with("HTTP/1.1 200 OK\r\n")) << svgAnswer;
    for (std::string_view field :
         {"Content-Type: image/svg+xml\r\n", "Cache-Control: max-age=86400\r\n",
          "X-Content-Type-Options: nosniff\r\n",
          "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'; sandbox\r\n"})
        EXPECT_NE(svgAnswer.find(field), std::string::npos) << field;
    EXPECT_EQ(bodyOf(svgAnswer), svg);
    const std::string pngAnswer = get(handleAppIcon, "/v1/appicon?path=" + encodeComponent(viewer));
    EXPECT_NE(pngAnswer.find("Content-Type: image/png\r\n"), std::string::npos);
    EXPECT_EQ(bodyOf(pngAnswer), png);
    EXPECT_EQ(get(handleAppIcon, "/v1/appicon?path=" + encodeComponent(odd)),
              rawJsonAnswer("404 Not Found", R"({"error":"icon"})"));
}

TEST_F(ProgramRoutesTest, ConcurrentIconRequestsExtractOnce) {
    const std::string exe = make("Bin/busy.exe");
    sources().setExtractionTime(std::chrono::milliseconds(50));
    std::vector<std::thread> clients;
    std::vector<std::string> bodies(4);
    for (std::size_t i = 0; i < bodies.size(); ++i)
        clients.emplace_back([&, i] {
            bodies[i] = bodyOf(get(handleAppIcon, "/v1/appicon?path=" + encodeComponent(exe)));
        });
    for (auto& c : clients)
        c.join();
    EXPECT_EQ(sources().extractions(), 1);
    for (const auto& body : bodies)
        EXPECT_EQ(body, "PNG:" + exe);
}

TEST_F(ProgramRoutesTest, BrowseAndRecentAnswerJson) {
    std::filesystem::create_directories(root_ / "home" / "Desktop");
    const std::string desktop = pathToText(root_ / "home" / "Desktop");
    const std::string roots = bodyOf(get(handleBrowse, "/v1/browse?dir=%20%09"));
    EXPECT_TRUE(roots.starts_with("[{\"name\":")) << roots;
    EXPECT_NE(roots.find("\"name\":\"바탕화면\""), std::string::npos) << roots;

    const std::string listing =
        bodyOf(get(handleBrowse, "/v1/browse?dir=" + encodeComponent(desktop)));
    EXPECT_TRUE(listing.starts_with("{\"cwd\":")) << listing;
    EXPECT_NE(listing.find("\"entries\":[]"), std::string::npos) << listing;

    make("home/Desktop/note.txt");
    const std::string recent = bodyOf(get(handleRecent, "/v1/recent?limit=abc"));
    EXPECT_NE(recent.find("\"name\":\"note.txt\""), std::string::npos) << recent;
    EXPECT_TRUE(recent.starts_with("{\"folders\":[{\"name\":\"바탕화면\"")) << recent;
}

} // namespace
} // namespace hubora::test
