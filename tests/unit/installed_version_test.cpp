#include "shell/installed_version.h"

#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

class InstalledVersionTest : public ::testing::Test {
protected:
    void install(std::string location, std::string version) {
        registry().createKey(Hive::CurrentUser, kUninstallKey);
        registry().writeValue(Hive::CurrentUser, kUninstallKey, "InstallLocation",
                              RegistryValue::string(std::move(location)));
        registry().writeValue(Hive::CurrentUser, kUninstallKey, "DisplayVersion",
                              RegistryValue::string(std::move(version)));
    }
    std::optional<std::string> shownVersion() {
        return readText(registry(), Hive::CurrentUser, kUninstallKey, "DisplayVersion");
    }
    Registry& registry() { return server_.registry(); }

    TestAgent server_;
};

TEST_F(InstalledVersionTest, AgentInTheInstalledFolderShowsItsOwnVersion) {
    const struct {
        std::string location;
        std::string executable;
        std::string shown;
    } cases[] = {
        {"C:\\Users\\u\\AppData\\Local\\Programs\\Hubora",
         "C:\\Users\\u\\AppData\\Local\\Programs\\Hubora\\hubora-agent.exe", "0.2.0"},
        {"c:\\users\\U\\appdata\\local\\programs\\hubora\\",
         "C:\\Users\\u\\AppData\\Local\\Programs\\Hubora\\hubora-agent.exe", "0.2.0"},
        // A copy run from elsewhere is not the installed agent.
        {"C:\\Users\\u\\AppData\\Local\\Programs\\Hubora",
         "C:\\Users\\u\\Downloads\\hubora-agent.exe", "0.1.1"},
        {"", "\\hubora-agent.exe", "0.1.1"},
    };
    for (const auto& c : cases) {
        install(c.location, "0.1.1");
        keepInstalledVersionCurrent(registry(), c.executable, "0.2.0");
        EXPECT_EQ(shownVersion(), c.shown) << c.location << " / " << c.executable;
    }
}

TEST_F(InstalledVersionTest, WithoutAnInstallationNothingIsWritten) {
    keepInstalledVersionCurrent(registry(), "C:\\Programs\\Hubora\\hubora-agent.exe", "0.2.0");
    EXPECT_FALSE(registry().keyExists(Hive::CurrentUser, kUninstallKey));
    install("C:\\Programs\\Hubora", "0.1.1");
    keepInstalledVersionCurrent(registry(), std::nullopt, "0.2.0");
    EXPECT_EQ(shownVersion(), "0.1.1");
}

} // namespace
} // namespace hubora::test
