// The Windows folder variables on POSIX: honoured when set, else their XDG counterparts.
#include "platform/env.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace hubora {
namespace {

// Sets or clears variables for one test and puts the old values back.
class ScopedEnv {
public:
    void set(const char* name, const char* value) {
        if (const char* old = std::getenv(name))
            saved_.emplace_back(name, std::string(old));
        else
            saved_.emplace_back(name, std::nullopt);
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(FolderVariableTest, SetValuesWinAndUnsetOnesFallBack) {
    ScopedEnv env;
    env.set("HOME", "/home/u");
    env.set("USERPROFILE", nullptr);
    env.set("APPDATA", nullptr);
    env.set("ProgramData", nullptr);
    env.set("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(folderVariable("USERPROFILE"), "/home/u");
    EXPECT_EQ(folderVariable("APPDATA"), "/home/u/.config");
    EXPECT_EQ(folderVariable("ProgramData"), std::nullopt);
    env.set("XDG_CONFIG_HOME", "/xdg");
    EXPECT_EQ(folderVariable("APPDATA"), "/xdg");
    env.set("USERPROFILE", "/profile");
    env.set("APPDATA", "/roaming");
    env.set("ProgramData", "/programdata");
    EXPECT_EQ(folderVariable("USERPROFILE"), "/profile");
    EXPECT_EQ(folderVariable("APPDATA"), "/roaming");
    EXPECT_EQ(folderVariable("ProgramData"), "/programdata");
}

} // namespace
} // namespace hubora
