// Start-up entries on the registry stand-in and fixture folders: sources in order, value texts,
// approval states, and toggles that only ever write 12-byte approval values.
#include "control/control_routes.h"
#include "control/startup_entries.h"
#include "core/paths.h"
#include "platform/files.h"
#include "platform/json_file_registry.h"
#include "support/handler_call.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hubora {

void PrintTo(const StartupEntry& e, std::ostream* os) {
    *os << e.name << " | " << e.command << " | " << e.location << " | " << e.source << " | "
        << e.enabled;
}

namespace test {
namespace {

namespace fs = std::filesystem;

constexpr Hive kUser = Hive::CurrentUser, kMachine = Hive::LocalMachine;
constexpr std::string_view kRun = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr std::string_view kRun32 =
    "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr std::string_view kApproved =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\";

std::string approvedKey(std::string_view leaf) {
    return std::string(kApproved) + std::string(leaf);
}

std::string approval(std::uint8_t first, std::size_t size = 12) {
    std::string bytes(size, '\0');
    if (size)
        bytes[0] = static_cast<char>(first);
    return bytes;
}

class StartupEntries : public ::testing::Test {
protected:
    void SetUp() override {
        write(kUser, kRun, "", RegistryValue::string("default is no entry"));
        write(kUser, kRun, "Notes", RegistryValue::string("C:\\Apps\\notes.exe --tray"));
        write(kUser, kRun, "Sync", RegistryValue::expandString("%LOCALAPPDATA%\\Sync\\sync.exe"));
        write(kUser, kRun, "Multi", RegistryValue::multiString({"a", "", "c"}));
        write(kUser, kRun, "Number", RegistryValue::dword(2));
        write(kUser, approvedKey("Run"), "Sync", RegistryValue::binary(approval(0x06)));
        write(kUser, approvedKey("Run"), "Multi", RegistryValue::binary(""));
        write(kUser, approvedKey("Run"), "Number", RegistryValue::binary(approval(0x02)));
        write(kMachine, kRun, "Driver", RegistryValue::string("drv.exe"));
        write(kMachine, approvedKey("Run"), "Driver", RegistryValue::binary(approval(0x03)));
        write(kMachine, kRun32, "Old", RegistryValue::string("old.exe"));
        // Run32 entries are approved under their own key, not under Run's.
        write(kMachine, approvedKey("Run"), "Old", RegistryValue::binary(approval(0x03)));
        write(kMachine, approvedKey("StartupFolder"), "Shared.lnk",
              RegistryValue::binary(approval(0x03)));

        const fs::path base = freshTempDir();
        folders_.user = base / "user" / "Startup";
        folders_.common = base / "common" / "Startup";
        for (std::string_view name : {"OneNote.lnk", "Desktop.INI", "archive.tar.gz", "README"})
            ASSERT_TRUE(put(*folders_.user / pathFromUtf8(name)));
        fs::create_directories(*folders_.user / "Tools");
        ASSERT_TRUE(put(*folders_.common / "Shared.lnk"));
    }

    void write(Hive hive, std::string_view key, std::string_view name, RegistryValue value) {
        ASSERT_TRUE(registry_.createKey(hive, key));
        ASSERT_TRUE(registry_.writeValue(hive, key, name, value));
    }
    static bool put(const fs::path& file) {
        fs::create_directories(file.parent_path());
        return writeFile(file, "x");
    }
    std::string inUser(std::string_view name) { return pathToUtf8(*folders_.user / name); }

    fs::path file_ = freshTempDir() / "registry.json";
    JsonFileRegistry registry_{[this] { return file_; }};
    StartupFolders folders_;
};

TEST_F(StartupEntries, SourcesInOrderWithTheirTextsAndApprovals) {
    auto entries = listStartupEntries(registry_, folders_);
    ASSERT_EQ(entries.size(), 11u);
    // The stand-in keeps a key's values in name order.
    const std::vector<StartupEntry> registryPart = {
        {"Multi", "a\n\nc", "현재 사용자", "hkcu_run", true},
        {"Notes", "C:\\Apps\\notes.exe --tray", "현재 사용자", "hkcu_run", true},
        {"Number", "", "현재 사용자", "hkcu_run", true},
        {"Sync", "%LOCALAPPDATA%\\Sync\\sync.exe", "현재 사용자", "hkcu_run", false},
        {"Driver", "drv.exe", "모든 사용자", "hklm_run", false},
        {"Old", "old.exe", "모든 사용자", "hklm_run32", true},
    };
    EXPECT_EQ(std::vector<StartupEntry>(entries.begin(), entries.begin() + 6), registryPart);
    // Folder entries come in the listing's order: compare them sorted.
    std::vector<StartupEntry> user(entries.begin() + 6, entries.begin() + 10);
    std::sort(user.begin(), user.end(),
              [](const StartupEntry& a, const StartupEntry& b) { return a.name < b.name; });
    const std::vector<StartupEntry> userPart = {
        {"OneNote", inUser("OneNote.lnk"), "시작 폴더", "folder_user|OneNote.lnk", true},
        {"README", inUser("README"), "시작 폴더", "folder_user|README", true},
        {"Tools", inUser("Tools"), "시작 폴더", "folder_user|Tools", true},
        {"archive.tar", inUser("archive.tar.gz"), "시작 폴더", "folder_user|archive.tar.gz", true},
    };
    EXPECT_EQ(user, userPart);
    EXPECT_EQ(entries[10], (StartupEntry{"Shared", pathToUtf8(*folders_.common / "Shared.lnk"),
                                         "시작 폴더", "folder_common|Shared.lnk", false}));
}

TEST_F(StartupEntries, MissingSourcesContributeNothing) {
    JsonFileRegistry empty([dir = freshTempDir()] { return dir / "registry.json"; });
    EXPECT_TRUE(listStartupEntries(empty, {}).empty());
    EXPECT_TRUE(
        listStartupEntries(empty, {freshTempDir() / "missing", std::nullopt, {}, {}}).empty());
    EXPECT_EQ(renderStartupEntries({}), "[]");
}

TEST_F(StartupEntries, RenderedInDeclaredOrder) {
    EXPECT_EQ(
        renderStartupEntries({{"A\"b", "c:\\x", "현재 사용자", "hkcu_run", false},
                              {"N", "n.exe", "시작 폴더", "folder_user|N.lnk", true}}),
        R"([{"name":"A\"b","command":"c:\\x","location":"현재 사용자","source":"hkcu_run","enabled":false},)"
        R"({"name":"N","command":"n.exe","location":"시작 폴더","source":"folder_user|N.lnk","enabled":true}])");
}

TEST_F(StartupEntries, TogglesWriteTwelveBytesWhereTheSourceSays) {
    struct Case {
        std::string_view source, name;
        bool on;
        Hive hive;
        std::string_view leaf, valueName;
    };
    const Case cases[] = {
        {"hkcu_run", "Sync", true, kUser, "Run", "Sync"},
        {"hkcu_run", "Notes", false, kUser, "Run", "Notes"},
        {"hklm_run", "Driver", true, kMachine, "Run", "Driver"},
        {"hklm_run32", "Old", false, kMachine, "Run32", "Old"},
        {"folder_user|OneNote.lnk", "ignored", false, kUser, "StartupFolder", "OneNote.lnk"},
        {"folder_user", "Fallback.lnk", true, kUser, "StartupFolder", "Fallback.lnk"},
        {"folder_common|a|b.lnk", "", false, kMachine, "StartupFolder", "a|b.lnk"},
        // A registry source without a name writes the key's default value.
        {"hkcu_run", "", false, kUser, "Run", ""},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(toggleStartupEntry(registry_, folders_, c.source, c.name, c.on)) << c.source;
        EXPECT_EQ(registry_.readValue(c.hive, approvedKey(c.leaf), c.valueName),
                  RegistryValue::binary(approval(c.on ? 0x02 : 0x03)))
            << c.source;
    }
    // Entries themselves are untouched.
    EXPECT_EQ(readText(registry_, kUser, kRun, "Sync"), "%LOCALAPPDATA%\\Sync\\sync.exe");
}

TEST_F(StartupEntries, UnknownSourcesWriteNothing) {
    const std::string before = *readFile(file_);
    for (std::string_view source : {"hkcu_runonce", "", "HKCU_RUN", "folder"})
        EXPECT_FALSE(toggleStartupEntry(registry_, folders_, source, "Notes", false)) << source;
    EXPECT_EQ(*readFile(file_), before);
}

TEST(StartupSwitch, OnlyTrueAndOneSwitchOn) {
    EXPECT_TRUE(isSwitchOn("true"));
    EXPECT_TRUE(isSwitchOn("1"));
    for (const std::optional<std::string>& off :
         {std::optional<std::string>("TRUE"), std::optional<std::string>("yes"),
          std::optional<std::string>(""), std::optional<std::string>("01"),
          std::optional<std::string>()})
        EXPECT_FALSE(isSwitchOn(off)) << off.value_or("(none)");
}

TEST(StartupRoutes, ListAndToggle) {
    static auto* server = new TestAgent();
    Registry& registry = server->registry();
    ASSERT_TRUE(registry.createKey(kUser, kRun));
    ASSERT_TRUE(registry.writeValue(kUser, kRun, "Notes", RegistryValue::string("n.exe")));
    const auto get = [&](Answer (*handler)(ApiRequest&, ControlContext&), std::string_view target) {
        return bodyOf(answerOf(handler, server->agent().control, "POST", target));
    };
    const std::string entry =
        R"([{"name":"Notes","command":"n.exe","location":"현재 사용자","source":"hkcu_run","enabled":)";
    EXPECT_EQ(get(handleStartup, "/v1/startup").rfind(entry + "true}", 0), 0u);
    EXPECT_EQ(get(handleStartupToggle, "/v1/startup/toggle?source=hkcu_run&name=Notes&on=yes"),
              R"({"ok":true})");
    EXPECT_EQ(get(handleStartup, "/v1/startup").rfind(entry + "false}", 0), 0u);
    EXPECT_EQ(get(handleStartupToggle, "/v1/startup/toggle?source=hkcu_run&name=Notes&on=1"),
              R"({"ok":true})");
    EXPECT_EQ(get(handleStartup, "/v1/startup").rfind(entry + "true}", 0), 0u);
    EXPECT_EQ(get(handleStartupToggle, "/v1/startup/toggle?source=hkcu_runonce&name=Notes&on=1"),
              R"({"ok":false})");
}

} // namespace
} // namespace test
} // namespace hubora
