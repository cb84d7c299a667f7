// The catalog from both sources: filters, executable choice, the shortcut walk, the sorts and
// both de-duplications, over a registry stand-in and temporary folders.
#include "apps/app_catalog.h"

#include "core/paths.h"
#include "core/text.h"
#include "platform/files.h"
#include "platform/json_file_registry.h"
#include "support/fake_program_sources.h"
#include "support/link_builder.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <map>

namespace hubora {
namespace {

using test::LinkBuilder;

constexpr std::string_view kMachineKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr std::string_view kWowKey =
    "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr std::string_view kUserKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

class AppCatalogTest : public ::testing::Test {
protected:
    AppCatalogTest()
        : root_(test::freshTempDir()), registry_([this] { return root_ / "registry.json"; }) {}

    // A file (or folder, for a name ending in '/') below the temporary root; its full path.
    std::string make(std::string_view relative) {
        const auto path = root_ / pathFromUtf8(relative);
        std::filesystem::create_directories(path.parent_path());
        if (relative.ends_with("/"))
            std::filesystem::create_directories(path);
        else
            writeFile(path, "MZ");
        return pathToText(path.lexically_normal());
    }
    std::string at(std::string_view relative) const {
        return pathToText((root_ / pathFromUtf8(relative)).lexically_normal());
    }

    void entry(Hive hive, std::string_view key, std::string_view id,
               const std::map<std::string, RegistryValue>& values) {
        const std::string path = std::string(key) + "\\" + std::string(id);
        ASSERT_TRUE(registry_.createKey(hive, path));
        for (const auto& [name, value] : values)
            ASSERT_TRUE(registry_.writeValue(hive, path, name, value));
    }
    void program(std::string_view id, std::string_view name, std::string_view icon,
                 Hive hive = Hive::LocalMachine, std::string_view key = kMachineKey) {
        entry(hive, key, id,
              {{"DisplayName", RegistryValue::string(std::string(name))},
               {"DisplayIcon", RegistryValue::string(std::string(icon))}});
    }

    // A shortcut under a Start-menu root ("ProgramData" or "APPDATA" folder of the test).
    void shortcut(std::string_view root, std::string_view relative, const std::string& bytes) {
        const auto path = startMenu(root) / pathFromUtf8(relative);
        std::filesystem::create_directories(path.parent_path());
        writeFile(path, bytes);
    }
    std::filesystem::path startMenu(std::string_view root) const {
        return root_ / pathFromUtf8(root) / "Microsoft" / "Windows" / "Start Menu" / "Programs";
    }
    static std::string linkTo(const std::string& target) {
        return LinkBuilder().withRelativePath(utf8ToUtf16(target)).build();
    }

    std::vector<AppEntry> build() {
        test::FakeProgramSources sources;
        for (const char* name : {"ProgramData", "APPDATA"})
            sources.setFolderVariable(name, pathToText(root_ / name));
        return buildCatalog(registry_, sources);
    }

    std::filesystem::path root_;
    JsonFileRegistry registry_;
};

TEST_F(AppCatalogTest, RegistryFiltersAndTheExecutableFromTheIcon) {
    const std::string app = make("App/app.exe");
    const std::string tool = make("Tool/tool.exe");
    program("quoted", "App", "  \"" + app + "\",0 ");
    program("index", "Tool", tool + ",1");
    program("redist", "Microsoft Visual C++ 2015 REDISTRIBUTABLE", app);
    program("update", "Security Update For Office", app);
    program("kb", "Hotfix (KB12345)", app);
    program("kbd", "Kbd Layouts", app);
    entry(Hive::LocalMachine, kMachineKey, "component",
          {{"DisplayName", RegistryValue::string("Hidden part")},
           {"DisplayIcon", RegistryValue::string(app)},
           {"SystemComponent", RegistryValue::dword(1)}});
    entry(Hive::LocalMachine, kMachineKey, "textComponent",
          {{"DisplayName", RegistryValue::string("Shown part")},
           {"DisplayIcon", RegistryValue::string(make("Shown/shown.exe"))},
           {"SystemComponent", RegistryValue::string("1")}});
    entry(Hive::LocalMachine, kMachineKey, "numberName",
          {{"DisplayName", RegistryValue::dword(7)}, {"DisplayIcon", RegistryValue::string(app)}});
    program("blank", " \t ", make("Blank/blank.exe"));
    program("missing", "Gone", at("Gone/gone.exe"));

    EXPECT_EQ(build(), (std::vector<AppEntry>{
                           {"App", app}, {"Shown part", at("Shown/shown.exe")}, {"Tool", tool}}));
}

TEST_F(AppCatalogTest, InstallFolderIsTheFallbackOfAnUnusableIcon) {
    make("FooBar/uninstall.exe");
    const std::string foobar = make("FooBar/foobar.exe");
    const std::string lone = make("Lone/uninstall.exe");
    make("Caps/APP.EXE");
    const std::string capsTool = make("Caps/captool.exe");
    entry(Hive::LocalMachine, kMachineKey, "foobar",
          {{"DisplayName", RegistryValue::string("Foo Bar")},
           {"InstallLocation", RegistryValue::string(at("FooBar"))}});
    entry(Hive::LocalMachine, kMachineKey, "lone",
          {{"DisplayName", RegistryValue::string("Lone Ranger")},
           {"InstallLocation", RegistryValue::expandString(at("Lone"))}});
    // "APP.EXE" holds no ".exe": the appended one names nothing, so the folder decides.
    entry(Hive::LocalMachine, kMachineKey, "caps",
          {{"DisplayName", RegistryValue::string("Cap Tool")},
           {"DisplayIcon", RegistryValue::string(at("Caps/APP.EXE"))},
           {"InstallLocation", RegistryValue::string(at("Caps"))}});
    entry(Hive::LocalMachine, kMachineKey, "variable",
          {{"DisplayName", RegistryValue::string("Variable")},
           {"DisplayIcon", RegistryValue::string("%ProgramFiles%\\v.exe")},
           {"InstallLocation", RegistryValue::string(at("NoSuchFolder"))}});
    entry(Hive::LocalMachine, kMachineKey, "binaryLocation",
          {{"DisplayName", RegistryValue::string("Binary")},
           {"InstallLocation", RegistryValue::binary("abc")}});

    EXPECT_EQ(build(), (std::vector<AppEntry>{
                           {"Cap Tool", capsTool}, {"Foo Bar", foobar}, {"Lone Ranger", lone}}));
}

TEST_F(AppCatalogTest, InstallFolderSearchLooksAtSixtyEntries) {
    for (int i = 0; i < 80; ++i)
        make(std::string("Big/file").append(std::to_string(i)).append(".txt"));
    EXPECT_EQ(findInstallExe(root_ / "Big", "Big"), std::nullopt);
    EXPECT_EQ(findInstallExe(root_ / "Nowhere", "Big"), std::nullopt);
    // The stem contains the key's first four characters.
    const std::string editor = make("Ed/wordpad-x64.exe");
    make("Ed/helper.exe");
    EXPECT_EQ(findInstallExe(root_ / "Ed", "Word Pad Deluxe"), editor);
}

TEST_F(AppCatalogTest, StartMenuShortcutsDownToThreeLevels) {
    const std::string deep = make("Bin/deep.exe");
    const std::string deeper = make("Bin/deeper.exe");
    const std::string user = make("Bin/user.exe");
    const std::string based = make("Bin/based.exe");
    shortcut("ProgramData", "A/B/C/Deep.lnk", linkTo(deep));
    shortcut("ProgramData", "A/B/C/D/Deeper.lnk", linkTo(deeper));
    shortcut("APPDATA", "User.LNK", linkTo(user));
    // The base path wins over the relative path.
    shortcut("APPDATA", "Based.lnk",
             LinkBuilder().withLinkInfo(based).withRelativePath(u"elsewhere.exe").build());
    shortcut("APPDATA", "Folder.lnk", linkTo(at("Bin")));
    shortcut("APPDATA", "Document.lnk", linkTo(make("Bin/readme.txt")));
    shortcut("APPDATA", "Missing.lnk", linkTo(at("Bin/missing.exe")));
    shortcut("APPDATA", "Damaged.lnk", linkTo(user).substr(0, 80));
    shortcut("APPDATA", "NotALink.txt", linkTo(user));

    EXPECT_EQ(build(), (std::vector<AppEntry>{{"Based", based}, {"Deep", deep}, {"User", user}}));
}

TEST_F(AppCatalogTest, DuplicatesKeepTheEarlierSourceAndTheFirstSortedPath) {
    const std::string shared = make("Shared/shared.exe");
    program("machine", "Machine Name", shared);
    program("user", "User Name", shared, Hive::CurrentUser, kUserKey);
    program("wow", "Wow Name", shared, Hive::LocalMachine, kWowKey);
    shortcut("APPDATA", "Shortcut Name.lnk", linkTo(shared));
    // Same name up to ASCII case, different programs: the lower-case path sorting first wins.
    const std::string first = make("A/zeta.exe");
    const std::string second = make("B/zeta.exe");
    program("zb", "ZETA", second);
    program("za", "Zeta", first);

    const auto entries = build();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], (AppEntry{"Machine Name", shared}));
    EXPECT_EQ(entries[1], (AppEntry{"Zeta", first}));
}

TEST_F(AppCatalogTest, NamesSortByTheirLowerCaseFormsAndSerialiseAsJson) {
    program("u", "\xC3\x89tude \"2\"", make("E/etude.exe")); // Étude sorts after z
    program("z", "zoo", make("Z/zoo.exe"));
    program("a", "Alpha", make("A/alpha.exe"));
    const auto entries = build();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "Alpha");
    EXPECT_EQ(entries[1].name, "zoo");
    EXPECT_EQ(entries[2].name, "\xC3\x89tude \"2\"");
    EXPECT_EQ(catalogJson({}), "[]");
    EXPECT_EQ(catalogJson({{"a\"b", "C:\\x.exe"}, {"c", "d"}}),
              R"([{"name":"a\"b","path":"C:\\x.exe"},{"name":"c","path":"d"}])");
}

TEST_F(AppCatalogTest, NothingToReadIsAnEmptyCatalog) {
    EXPECT_TRUE(build().empty());
    test::FakeProgramSources noFolders;
    EXPECT_TRUE(buildCatalog(registry_, noFolders).empty());
}

} // namespace
} // namespace hubora
