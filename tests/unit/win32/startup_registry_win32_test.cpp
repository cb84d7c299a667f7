// Start-up entries on the real registry: values seeded under both hives are listed unexpanded,
// and a toggle leaves exactly twelve approval bytes of type REG_BINARY.
#include "control/startup_entries.h"
#include "platform/win32/wide.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <random>

namespace hubora {
namespace {

constexpr wchar_t kRun[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kRun32[] = L"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kApprovedRun32[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run32";
constexpr wchar_t kApprovedRun[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

void setRaw(HKEY root, const wchar_t* key, const std::wstring& name, DWORD type, const void* data,
            DWORD size) {
    HKEY handle = nullptr;
    ASSERT_EQ(
        ::RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
        ERROR_SUCCESS);
    ASSERT_EQ(::RegSetValueExW(handle, name.c_str(), 0, type, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
    ::RegCloseKey(handle);
}

std::optional<std::pair<DWORD, std::string>> getRaw(HKEY root, const wchar_t* key,
                                                    const std::wstring& name) {
    BYTE data[64];
    DWORD size = sizeof data, type = 0;
    if (::RegGetValueW(root, key, name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, data, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return std::pair{type, std::string(reinterpret_cast<char*>(data), size)};
}

void removeValue(HKEY root, const wchar_t* key, const std::wstring& name) {
    ::RegDeleteKeyValueW(root, key, name.c_str());
}

class StartupRegistry : public ::testing::Test {
protected:
    void TearDown() override {
        // The fixture's own values; the feature itself never deletes anything.
        removeValue(HKEY_CURRENT_USER, kRun, name_);
        removeValue(HKEY_CURRENT_USER, kApprovedRun, name_);
        removeValue(HKEY_LOCAL_MACHINE, kRun32, name_);
        removeValue(HKEY_LOCAL_MACHINE, kApprovedRun32, name_);
    }
    std::wstring name_ = L"HuboraTest" + std::to_wstring(std::random_device{}());
    std::unique_ptr<Registry> registry_ = createSystemRegistry({});
};

const StartupEntry* findEntry(const std::vector<StartupEntry>& entries, std::string_view source,
                              const std::string& name) {
    for (const StartupEntry& e : entries) {
        if (e.source == source && e.name == name)
            return &e;
    }
    return nullptr;
}

TEST_F(StartupRegistry, ListsSeededValuesAndTogglesTheirApproval) {
    const std::wstring expand = L"%WINDIR%\\tool.exe /quiet";
    setRaw(HKEY_CURRENT_USER, kRun, name_, REG_EXPAND_SZ, expand.c_str(),
           static_cast<DWORD>((expand.size() + 1) * sizeof(wchar_t)));
    const wchar_t multi[] = L"one\0two\0";
    setRaw(HKEY_LOCAL_MACHINE, kRun32, name_, REG_MULTI_SZ, multi, sizeof multi);
    const BYTE disabled[] = {0x06, 0, 0, 0};
    setRaw(HKEY_LOCAL_MACHINE, kApprovedRun32, name_, REG_BINARY, disabled, sizeof disabled);

    const std::string name = fromWide(name_);
    const auto entries = listStartupEntries(*registry_, {});
    const StartupEntry* user = findEntry(entries, "hkcu_run", name);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->command, "%WINDIR%\\tool.exe /quiet");
    EXPECT_EQ(user->location, "현재 사용자");
    EXPECT_TRUE(user->enabled);
    const StartupEntry* machine = findEntry(entries, "hklm_run32", name);
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->command, "one\ntwo");
    EXPECT_FALSE(machine->enabled);

    ASSERT_TRUE(toggleStartupEntry(*registry_, {}, "hkcu_run", name, false));
    EXPECT_EQ(
        getRaw(HKEY_CURRENT_USER, kApprovedRun, name_),
        (std::pair<DWORD, std::string>{REG_BINARY, std::string("\x03") + std::string(11, '\0')}));
    ASSERT_TRUE(toggleStartupEntry(*registry_, {}, "hklm_run32", name, true));
    EXPECT_EQ(
        getRaw(HKEY_LOCAL_MACHINE, kApprovedRun32, name_),
        (std::pair<DWORD, std::string>{REG_BINARY, std::string("\x02") + std::string(11, '\0')}));
    const auto after = listStartupEntries(*registry_, {});
    EXPECT_FALSE(findEntry(after, "hkcu_run", name)->enabled);
    EXPECT_TRUE(findEntry(after, "hklm_run32", name)->enabled);
    // The entries themselves are still there, unchanged.
    EXPECT_EQ(getRaw(HKEY_CURRENT_USER, kRun, name_)->first, static_cast<DWORD>(REG_EXPAND_SZ));
}

} // namespace
} // namespace hubora
