// The program facilities against the real system (Wine in our runs): icons of real executables,
// the ANSI code page, and a catalog over the real registry and a shortcut the shell wrote.
#include "apps/app_catalog.h"
#include "core/paths.h"
#include "core/text.h"
#include "platform/code_page.h"
#include "platform/icon_extractor.h"
#include "platform/win32/wide.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <random>

namespace hubora {
namespace {

std::string systemProgram(std::string_view name) {
    wchar_t dir[MAX_PATH];
    const UINT n = ::GetSystemDirectoryW(dir, MAX_PATH);
    return fromWide(std::wstring_view(dir, n)) + "\\" + std::string(name);
}

// The system's own sources, but with the Start menu of a test folder only.
class SystemSourcesWithAppData final : public ProgramSources {
public:
    explicit SystemSourcesWithAppData(const std::filesystem::path& appData)
        : appData_(pathToText(appData)) {}
    std::optional<std::string> folderVariable(std::string_view name) override {
        return name == "APPDATA" ? std::optional(appData_) : std::nullopt;
    }
    std::string decodeAnsi(std::string_view bytes) override { return system_->decodeAnsi(bytes); }
    std::optional<std::string> associatedIconPng(std::string_view path) override {
        return system_->associatedIconPng(path);
    }
    FreedesktopPlaces freedesktopPlaces() override { return system_->freedesktopPlaces(); }

private:
    std::string appData_;
    std::unique_ptr<ProgramSources> system_ = createSystemProgramSources();
};

std::uint32_t be32(std::string_view s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// Writes a shortcut with the shell's own link object, as an installer would.
bool writeShortcut(const std::filesystem::path& file, const std::string& target) {
    if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return false;
    bool saved = false;
    IShellLinkW* link = nullptr;
    if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IShellLinkW, reinterpret_cast<void**>(&link)))) {
        link->SetPath(toWide(target).c_str());
        IPersistFile* persist = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
            saved = SUCCEEDED(persist->Save(file.c_str(), TRUE));
            persist->Release();
        }
        link->Release();
    }
    ::CoUninitialize();
    return saved;
}

TEST(IconExtractorWin32Test, AnExecutableGivesA32BitPng) {
    const auto png = extractAssociatedIconPng(systemProgram("notepad.exe"));
    ASSERT_TRUE(png);
    ASSERT_GT(png->size(), 33u);
    EXPECT_TRUE(png->starts_with("\x89PNG\r\n\x1A\n"));
    EXPECT_EQ(png->substr(12, 4), "IHDR");
    EXPECT_GT(be32(*png, 16), 0u);
    EXPECT_GT(be32(*png, 20), 0u);
    EXPECT_EQ(png->substr(24, 2), std::string("\x08\x06", 2)); // 8 bits, RGBA
}

TEST(CodePageWin32Test, AnsiTextReadsThroughTheSystemCodePage) {
    EXPECT_EQ(ansiCodePageToUtf8("C:\\Tools\\a.exe"), "C:\\Tools\\a.exe");
    EXPECT_EQ(ansiCodePageToUtf8(""), "");
    if (::GetACP() == 1252) {
        EXPECT_EQ(ansiCodePageToUtf8("Caf\xE9"), "Caf\xC3\xA9");
    }
    if (::GetACP() == 949) {
        EXPECT_EQ(ansiCodePageToUtf8("\xC7\xD1"), "한");
    }
}

TEST(CatalogWin32Test, RealRegistryEntriesAndShellWrittenShortcuts) {
    const auto registry = createSystemRegistry({});
    const std::string key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\HuboraTest" +
                            std::to_string(std::random_device{}());
    // Copies at paths of their own, so programs the machine already lists cannot take them.
    const auto folder = test::freshTempDir();
    std::filesystem::copy_file(pathFromUtf8(systemProgram("notepad.exe")), folder / "editor.exe");
    std::filesystem::copy_file(pathFromUtf8(systemProgram("winver.exe")), folder / "tool.exe");
    const std::string notepad = pathToText(folder / "editor.exe");
    ASSERT_TRUE(registry->createKey(Hive::CurrentUser, key));
    registry->writeValue(Hive::CurrentUser, key, "DisplayName",
                         RegistryValue::string("Hubora Test Editor"));
    registry->writeValue(Hive::CurrentUser, key, "DisplayIcon",
                         RegistryValue::string("\"" + notepad + "\",0"));

    const auto appData = test::freshTempDir();
    const auto programs = appData / "Microsoft" / "Windows" / "Start Menu" / "Programs" / "Tools";
    std::filesystem::create_directories(programs);
    const std::string winver = pathToText(folder / "tool.exe");
    ASSERT_TRUE(writeShortcut(programs / "Hubora Registry Tool.lnk", winver));

    SystemSourcesWithAppData sources(appData);
    const auto entries = buildCatalog(*registry, sources);
    registry->deleteKey(Hive::CurrentUser, key);

    const auto has = [&](const AppEntry& wanted) {
        return std::find_if(entries.begin(), entries.end(), [&](const AppEntry& e) {
                   return e.name == wanted.name && asciiLower(e.path) == asciiLower(wanted.path);
               }) != entries.end();
    };
    EXPECT_TRUE(has({"Hubora Test Editor", notepad}));
    EXPECT_TRUE(has({"Hubora Registry Tool", winver}));
}

} // namespace
} // namespace hubora
