// The real registry (under Wine in our runs), through the same port as the stand-in.
#include "platform/registry.h"

#include "shell/desktop_settings.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <random>

namespace hubora {
namespace {

constexpr Hive kUser = Hive::CurrentUser;

class Win32RegistryTest : public ::testing::Test {
protected:
    void TearDown() override { reg_->deleteKey(kUser, base_); }
    std::unique_ptr<Registry> reg_ = createSystemRegistry({});
    std::string base_ = "Software\\HuboraTest\\" + std::to_string(std::random_device{}());
};

TEST_F(Win32RegistryTest, EveryValueTypeRoundTrips) {
    ASSERT_TRUE(reg_->createKey(kUser, base_ + "\\Deep\\Er"));
    EXPECT_TRUE(reg_->keyExists(kUser, base_ + "\\Deep"));
    const std::vector<NamedValue> values = {
        {"", RegistryValue::string("기본값")},
        {"Dword", RegistryValue::dword(0xFFFFFFFF)},
        {"Expand", RegistryValue::expandString("%TEMP%\\x")},
        {"Multi", RegistryValue::multiString({"a", "b c"})},
        {"Qword", RegistryValue::qword(0x1122334455667788ull)},
        {"Raw", RegistryValue::binary(std::string("\x00\x7f\xff", 3))},
    };
    for (const auto& [name, value] : values) {
        ASSERT_TRUE(reg_->writeValue(kUser, base_, name, value)) << name;
        EXPECT_EQ(reg_->readValue(kUser, base_, name), value) << name;
    }
    auto listed = reg_->values(kUser, base_);
    std::sort(listed.begin(), listed.end(),
              [](const NamedValue& a, const NamedValue& b) { return a.first < b.first; });
    EXPECT_EQ(listed, values);
    EXPECT_EQ(reg_->subkeys(kUser, base_), std::vector<std::string>{"Deep"});
    EXPECT_EQ(readText(*reg_, kUser, base_, "EXPAND"), "%TEMP%\\x");
    EXPECT_TRUE(reg_->deleteValue(kUser, base_, "Raw"));
    EXPECT_TRUE(reg_->deleteValue(kUser, base_, "Raw"));
    EXPECT_FALSE(reg_->readValue(kUser, base_, "Raw"));
    EXPECT_FALSE(reg_->writeValue(kUser, base_ + "\\Missing", "v", RegistryValue::dword(1)));
    EXPECT_TRUE(reg_->deleteKey(kUser, base_));
    EXPECT_FALSE(reg_->keyExists(kUser, base_));
    EXPECT_TRUE(reg_->deleteValue(kUser, base_, "v"));
}

TEST_F(Win32RegistryTest, AutostartWritesTheQuotedExecutableUnderRun) {
    const bool wasOn = isAutostartEnabled(*reg_);
    setAutostart(*reg_, true, "C:\\Apps\\agent.exe");
    // Read back with the plain API, as Windows will at sign-in.
    wchar_t data[64] = {};
    DWORD size = sizeof data, type = 0;
    ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER,
                             L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"HuboraAgent",
                             RRF_RT_ANY, &type, data, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_STREQ(data, L"\"C:\\Apps\\agent.exe\"");
    EXPECT_TRUE(isAutostartEnabled(*reg_));
    setAutostart(*reg_, false);
    EXPECT_FALSE(isAutostartEnabled(*reg_));
    if (wasOn)
        setAutostart(*reg_, true);
}

} // namespace
} // namespace hubora
