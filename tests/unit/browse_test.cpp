// Folder browsing and recent files over temporary folder trees.
#include "apps/browse.h"

#include "core/json_text.h"
#include "core/paths.h"
#include "platform/dir_listing.h"
#include "platform/files.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

using namespace std::chrono_literals;

std::string json(std::string_view text) {
    std::string out = "\"";
    for (const char c : text)
        out += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return out + "\"";
}

class BrowseTest : public ::testing::Test {
protected:
    std::filesystem::path make(std::string_view relative, std::string_view bytes = "x") {
        const auto path = root_ / pathFromUtf8(relative);
        std::filesystem::create_directories(path.parent_path());
        if (relative.ends_with("/"))
            std::filesystem::create_directories(path);
        else
            writeFile(path, bytes);
        return path;
    }
    // The path as the system writes it (backslashes on Windows).
    std::string text(std::string_view relative) const {
        return pathToText((root_ / pathFromUtf8(relative)).make_preferred());
    }
    // Sets the last-write time to `seconds` after a fixed moment; the same value in ms.
    std::uint64_t touch(const std::filesystem::path& path, int seconds) {
        const auto sys =
            std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} + std::chrono::seconds(seconds);
        std::filesystem::last_write_time(
            path, std::chrono::time_point_cast<std::filesystem::file_time_type::duration>(
                      std::chrono::file_clock::from_sys(sys)));
        return static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(sys.time_since_epoch()).count());
    }

    std::filesystem::path root_ = test::freshTempDir();
};

TEST_F(BrowseTest, FolderListsSubFoldersThenProgramsByLowerCaseName) {
    make("dir/a.txt");
    make("dir/c.exe");
    make("dir/B.EXE");
    make("dir/.hidden.exe");
    make("dir/$Recycle.Bin/");
    make("dir/zeta/");
    make("dir/Alpha/");
    make("dir/.git/");
    make("dir/noext");
    const std::string dir = text("dir");
    const std::string expected =
        "{\"cwd\":" + json(dir) + ",\"entries\":[" +
        "{\"isDir\":true,\"name\":\"Alpha\",\"path\":" + json(text("dir/Alpha")) + "}," +
        "{\"isDir\":true,\"name\":\"zeta\",\"path\":" + json(text("dir/zeta")) + "}," +
        "{\"isDir\":false,\"name\":\"B.EXE\",\"path\":" + json(text("dir/B.EXE")) + "}," +
        "{\"isDir\":false,\"name\":\"c.exe\",\"path\":" + json(text("dir/c.exe")) + "}]," +
        "\"parent\":" + json(pathToText(root_)) + "}";
    EXPECT_EQ(browseFolderJson(dir), expected);
}

TEST_F(BrowseTest, MissingFolderAnswersEmptyEntries) {
    const std::string dir = text("nowhere");
    EXPECT_EQ(browseFolderJson(dir), "{\"cwd\":" + json(dir) + ",\"entries\":[],\"parent\":" +
                                         json(pathToText(root_)) + "}");
}

// Where the system reads a path, a NUL ends it: dir%00anything would list dir.
TEST_F(BrowseTest, PathsWithControlCharactersAreFoldersThatCannotBeListed) {
    make("dir/tool.exe");
    make("dir/Sub/");
    const std::string dir = text("dir");
    for (const std::string& bad : {dir + std::string(1, '\0'), dir + std::string(1, '\0') + "x",
                                   dir + "\n", dir + "\x1f", dir + "/Sub\x7f"}) {
        std::string expected = "{\"cwd\":";
        appendJsonString(expected, bad);
        expected += ",\"entries\":[],\"parent\":";
        if (const auto parent = browseParent(bad))
            appendJsonString(expected, *parent);
        else
            expected += "null";
        EXPECT_EQ(browseFolderJson(bad), expected + "}") << expected;
    }
    EXPECT_NE(browseFolderJson(dir).find("tool.exe"), std::string::npos);
}

TEST_F(BrowseTest, ParentRules) {
    EXPECT_EQ(browseParent(fileSystemRootCandidates().front()), std::nullopt);
    EXPECT_EQ(browseParent("tools"), "");
    EXPECT_EQ(browseParent("tools/sub"), "tools");
    const std::string dir = text("a/b");
    EXPECT_EQ(browseParent(dir), text("a"));
    EXPECT_EQ(browseParent(dir + "/"), text("a"));
}

TEST_F(BrowseTest, ListingStopsAtItsLimit) {
    for (int i = 0; i < 12; ++i)
        make(std::string("many/f").append(std::to_string(i)));
    EXPECT_EQ(listDirectory(root_ / "many", 5)->size(), 5u);
    EXPECT_EQ(listDirectory(root_ / "many", 100)->size(), 12u);
    EXPECT_EQ(listDirectory(root_ / "many" / "f1", 100), std::nullopt);
    EXPECT_EQ(listDirectory(root_ / "absent", 100), std::nullopt);
}

TEST_F(BrowseTest, RootsAreTheFileSystemRootsThenDesktopAndDownloads) {
    make("home/Desktop/");
    std::string firstRoot;
    for (const std::string& root : fileSystemRootCandidates())
        if (firstRoot.empty() && existsAt(pathFromUtf8(root)))
            firstRoot = root;
    ASSERT_FALSE(firstRoot.empty());
    const std::string rootName = firstRoot == "/" ? "/" : firstRoot.substr(0, 1) + " 드라이브";
    const std::string roots = browseRootsJson(text("home"));
    EXPECT_TRUE(roots.starts_with("[{\"name\":" + json(rootName) + ",\"path\":" + json(firstRoot) +
                                  ",\"isDir\":true}"))
        << roots;
    EXPECT_TRUE(roots.ends_with(",{\"name\":\"바탕화면\",\"path\":" + json(text("home/Desktop")) +
                                ",\"isDir\":true}]"))
        << roots;
    make("home/Downloads/");
    EXPECT_TRUE(browseRootsJson(text("home"))
                    .ends_with("{\"name\":\"다운로드\",\"path\":" + json(text("home/Downloads")) +
                               ",\"isDir\":true}]"));
    EXPECT_EQ(browseRootsJson(std::nullopt).find("바탕화면"), std::string::npos);
}

TEST_F(BrowseTest, RecentFilesNewestFirstAcrossThePersonalFolders) {
    const auto a = touch(make("home/Downloads/a.txt", "aaa"), 3000);
    touch(make("home/Downloads/.hidden"), 9000);
    touch(make("home/Downloads/desktop.ini"), 9000);
    make("home/Downloads/sub/");
    const auto b = touch(make("home/Desktop/b.txt", "bb"), 5000);
    touch(make("home/Desktop/DESKTOP.INI"), 9000);
    const auto c = touch(make("home/Documents/c.txt", ""), 3000);
    const auto n = [](std::uint64_t v) { return std::to_string(v); };
    const std::string expected =
        "{\"folders\":[{\"name\":\"다운로드\",\"path\":" + json(text("home/Downloads")) +
        "},{\"name\":\"바탕화면\",\"path\":" + json(text("home/Desktop")) +
        "},{\"name\":\"문서\",\"path\":" + json(text("home/Documents")) + "}],\"files\":[" +
        "{\"name\":\"b.txt\",\"path\":" + json(text("home/Desktop/b.txt")) +
        ",\"dir\":\"바탕화면\",\"mtime\":" + n(b) + ",\"size\":2}," +
        "{\"name\":\"a.txt\",\"path\":" + json(text("home/Downloads/a.txt")) +
        ",\"dir\":\"다운로드\",\"mtime\":" + n(a) + ",\"size\":3}," +
        "{\"name\":\"c.txt\",\"path\":" + json(text("home/Documents/c.txt")) +
        ",\"dir\":\"문서\",\"mtime\":" + n(c) + ",\"size\":0}]}";
    EXPECT_EQ(recentFilesJson(text("home"), 20), expected);
    EXPECT_NE(recentFilesJson(text("home"), 1).find("b.txt"), std::string::npos);
    EXPECT_EQ(recentFilesJson(text("home"), 1).find("a.txt"), std::string::npos);
    EXPECT_EQ(recentFilesJson(text("nobody"), 8), "{\"folders\":[],\"files\":[]}");
}

TEST_F(BrowseTest, RecentLeavesOutLinks) {
    const auto target = make("elsewhere/t.txt");
    make("home/Downloads/");
    std::error_code ec;
    std::filesystem::create_symlink(target, root_ / "home" / "Downloads" / "link.txt", ec);
    if (ec)
        GTEST_SKIP() << "no symbolic links here";
    EXPECT_EQ(recentFilesJson(text("home"), 8).find("link.txt"), std::string::npos);
}

// The desktop's recently used files join the folders' newest: each file once, at the later of
// its two times, labelled by its personal folder or else by the folder it lies in.
TEST_F(BrowseTest, RecentFilesIncludeTheDesktopsRecentlyUsedOnes) {
    const auto a = touch(make("home/Downloads/a.txt", "aaa"), 3000);
    const auto used = a + 5000 * 1000;
    make("home/Projects/plan.odt", "plan");
    make("home/Projects/.secret");
    make("home/Projects/folder/");
    const std::vector<RecentUse> uses = {
        {text("home/Projects/plan.odt"), a + 1000}, {text("home/Downloads/a.txt"), used},
        {text("home/Downloads/a.txt"), a - 1},      {text("home/Projects/.secret"), used},
        {text("home/Projects/folder"), used},       {text("home/Projects/gone.txt"), used},
    };
    const auto n = [](std::uint64_t v) { return std::to_string(v); };
    const std::string expected =
        "{\"folders\":[{\"name\":\"다운로드\",\"path\":" + json(text("home/Downloads")) +
        "}],\"files\":[{\"name\":\"a.txt\",\"path\":" + json(text("home/Downloads/a.txt")) +
        ",\"dir\":\"다운로드\",\"mtime\":" + n(used) + ",\"size\":3}," +
        "{\"name\":\"plan.odt\",\"path\":" + json(text("home/Projects/plan.odt")) +
        ",\"dir\":\"Projects\",\"mtime\":" + n(a + 1000) + ",\"size\":4}]}";
    EXPECT_EQ(recentFilesJson(text("home"), 8, uses), expected);
}

TEST(RecentLimitTest, ClampsAndDefaults) {
    const std::pair<std::optional<std::string>, std::size_t> cases[] = {
        {std::nullopt, 8}, {"", 8},   {"abc", 8},
        {"0", 1},          {"+5", 5}, {"20", 20},
        {"50", 20},        {"-1", 8}, {"99999999999999999999", 8},
    };
    for (const auto& [value, limit] : cases)
        EXPECT_EQ(recentLimit(value), limit) << value.value_or("(absent)");
}

} // namespace
} // namespace hubora
