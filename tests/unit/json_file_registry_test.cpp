// The registry stand-in: its file format, case rules, implied keys and re-reading.
#include "platform/json_file_registry.h"

#include "platform/files.h"
#include "support/test_server.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <thread>

namespace hubora::test {
namespace {

using nlohmann::json;
constexpr Hive kUser = Hive::CurrentUser;
constexpr Hive kMachine = Hive::LocalMachine;

class JsonFileRegistryTest : public ::testing::Test {
protected:
    std::filesystem::path dir_ = freshTempDir();
    std::filesystem::path file_ = dir_ / "registry.json";
    JsonFileRegistry reg_{[this] { return file_; }};

    json onDisk() { return json::parse(*readFile(file_)); }
};

TEST_F(JsonFileRegistryTest, EveryValueTypeRoundTripsInTheDocumentedForm) {
    ASSERT_TRUE(reg_.createKey(kUser, "Software\\Hubora"));
    const std::vector<NamedValue> values = {
        {"", RegistryValue::string("default ✓")},
        {"Dword", RegistryValue::dword(0xFFFFFFFF)},
        {"Expand", RegistryValue::expandString("%TEMP%\\x")},
        {"Multi", RegistryValue::multiString({"a", "", "c"})},
        {"Qword", RegistryValue::qword(0x1122334455667788ull)},
        {"Raw", RegistryValue::binary(std::string("\x00\x7f\xff\x10", 4))},
    };
    for (const auto& [name, value] : values)
        ASSERT_TRUE(reg_.writeValue(kUser, "Software\\Hubora", name, value)) << name;
    EXPECT_EQ(reg_.values(kUser, "Software\\Hubora"), values);
    EXPECT_EQ(onDisk(), json::parse(R"({"HKEY_CURRENT_USER\\Software\\Hubora":{
        "":{"type":"REG_SZ","data":"default ✓"},
        "Dword":{"type":"REG_DWORD","data":4294967295},
        "Expand":{"type":"REG_EXPAND_SZ","data":"%TEMP%\\x"},
        "Multi":{"type":"REG_MULTI_SZ","data":["a","","c"]},
        "Qword":{"type":"REG_QWORD","data":1234605616436508552},
        "Raw":{"type":"REG_BINARY","data":"007fff10"}}})"));
    EXPECT_EQ(readText(reg_, kUser, "Software\\Hubora", "Expand"), "%TEMP%\\x");
    EXPECT_EQ(readText(reg_, kUser, "Software\\Hubora", "Dword"), std::nullopt);
    // Nothing but the document is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(JsonFileRegistryTest, NamesCompareWithoutAsciiCase) {
    ASSERT_TRUE(reg_.createKey(kUser, "Software\\Run"));
    ASSERT_TRUE(reg_.writeValue(kUser, "software\\RUN", "HuboraAgent", RegistryValue::string("a")));
    ASSERT_TRUE(reg_.writeValue(kUser, "SOFTWARE\\run", "huboraagent", RegistryValue::string("b")));
    EXPECT_EQ(readText(reg_, kUser, "Software\\Run", "HUBORAAGENT"), "b");
    const auto values = reg_.values(kUser, "Software\\Run");
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].first, "HuboraAgent"); // the first spelling stays
    EXPECT_FALSE(reg_.keyExists(kMachine, "Software\\Run"));
    EXPECT_TRUE(reg_.deleteValue(kUser, "software\\run", "HUBORAagent"));
    EXPECT_TRUE(reg_.values(kUser, "Software\\Run").empty());
    EXPECT_TRUE(reg_.deleteValue(kUser, "Software\\Run", "never there"));
    EXPECT_TRUE(reg_.deleteValue(kUser, "No\\Such\\Key", "x"));
}

TEST_F(JsonFileRegistryTest, SubkeysAndImpliedKeys) {
    writeFile(file_, R"({
        "HKEY_LOCAL_MACHINE\\Software\\Uninstall\\App One":{"DisplayName":{"type":"REG_SZ","data":"One"}},
        "HKEY_LOCAL_MACHINE\\Software\\Uninstall\\App Two\\Deeper":{},
        "hkey_local_machine\\software\\uninstall\\app one\\Sub":{},
        "HKEY_CURRENT_USER\\Software\\Uninstall\\Other":{}})");
    EXPECT_EQ(reg_.subkeys(kMachine, "Software\\Uninstall"),
              (std::vector<std::string>{"App One", "App Two"}));
    EXPECT_TRUE(reg_.keyExists(kMachine, "Software\\Uninstall\\App Two"));
    EXPECT_FALSE(reg_.keyExists(kMachine, "Software\\Uninstall\\App"));
    EXPECT_EQ(readText(reg_, kMachine, "SOFTWARE\\UNINSTALL\\APP ONE", "displayname"), "One");
    // A value can go into a key that exists only through a deeper one.
    EXPECT_TRUE(
        reg_.writeValue(kMachine, "Software\\Uninstall\\App Two", "v", RegistryValue::dword(1)));
    EXPECT_FALSE(reg_.writeValue(kMachine, "Software\\Missing", "v", RegistryValue::dword(1)));
    EXPECT_TRUE(reg_.deleteKey(kMachine, "software\\uninstall\\APP ONE"));
    EXPECT_EQ(reg_.subkeys(kMachine, "Software\\Uninstall"), std::vector<std::string>{"App Two"});
    EXPECT_EQ(reg_.subkeys(kUser, "Software\\Uninstall"), std::vector<std::string>{"Other"});
    EXPECT_TRUE(reg_.deleteKey(kMachine, "Software\\Never"));
}

TEST_F(JsonFileRegistryTest, DamagedFilesReadAsEmptyAndMalformedValuesAreSkipped) {
    for (std::string_view damaged : {"{\"HKEY_CURRENT_USER\\\\A\":", "[1,2]", "", "\xff\xfe"}) {
        writeFile(file_, damaged);
        EXPECT_FALSE(reg_.keyExists(kUser, "A")) << damaged;
        EXPECT_TRUE(reg_.subkeys(kUser, "").empty());
    }
    writeFile(file_, R"({"HKEY_CURRENT_USER\\A":{
        "good":{"type":"REG_DWORD","data":7},
        "big":{"type":"REG_DWORD","data":4294967296},
        "neg":{"type":"REG_QWORD","data":-1},
        "hex":{"type":"REG_BINARY","data":"abc"},
        "kind":{"type":"reg_sz","data":"x"},
        "multi":{"type":"REG_MULTI_SZ","data":["a",1]},
        "bare":"text"}})");
    const auto values = reg_.values(kUser, "A");
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], (NamedValue{"good", RegistryValue::dword(7)}));
    // Writing replaces a damaged document with a sound one.
    writeFile(file_, "not json");
    ASSERT_TRUE(reg_.createKey(kUser, "B"));
    EXPECT_EQ(onDisk(), json::parse(R"({"HKEY_CURRENT_USER\\B":{}})"));
}

TEST_F(JsonFileRegistryTest, ANestedFileIsDamagedAndTheNextWriteReplacesIt) {
    // A million brackets under a key: read as damaged, never built, never written back.
    const std::string deep(1'000'000, '[');
    writeFile(file_,
              R"({"HKEY_CURRENT_USER\\A":{"v":)" + deep + std::string(deep.size(), ']') + "}}");
    EXPECT_FALSE(reg_.keyExists(kUser, "A"));
    ASSERT_TRUE(reg_.createKey(kUser, "B"));
    EXPECT_EQ(onDisk(), json::parse(R"({"HKEY_CURRENT_USER\\B":{}})"));
}

TEST_F(JsonFileRegistryTest, ChangesMadeOnDiskAreSeen) {
    ASSERT_TRUE(reg_.createKey(kUser, "K"));
    ASSERT_TRUE(reg_.writeValue(kUser, "K", "v", RegistryValue::string("mine")));
    EXPECT_EQ(readText(reg_, kUser, "K", "v"), "mine");
    writeFile(file_, R"({"HKEY_CURRENT_USER\\K":{"v":{"type":"REG_SZ","data":"edited by hand"}}})");
    EXPECT_EQ(readText(reg_, kUser, "K", "v"), "edited by hand");
    std::filesystem::remove(file_);
    EXPECT_FALSE(reg_.keyExists(kUser, "K"));
    // Another instance writing the same file is seen too.
    JsonFileRegistry other([this] { return file_; });
    ASSERT_TRUE(other.createKey(kUser, "Other"));
    EXPECT_TRUE(reg_.keyExists(kUser, "Other"));
}

} // namespace
} // namespace hubora::test
