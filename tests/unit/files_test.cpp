// Leftovers of replacements cut short by a crash are cleared at the next start.
#include "platform/files.h"

#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

using namespace std::chrono_literals;

void ageBy(const std::filesystem::path& path, std::chrono::seconds age) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
}

TEST(StaleTemporariesTest, OnlyOldTemporariesOfReplacementsAreRemoved) {
    const std::filesystem::path dir = test::freshTempDir();
    const struct {
        std::string name;
        std::chrono::seconds age;
        bool removed;
    } cases[] = {
        {".data.json.1234.7.tmp", 3600s, true},
        {".usage.json.99.0.tmp", 0s, false}, // a write may still be in flight
        {"notes.tmp", 3600s, false},         // not one of ours
        {"data.json", 3600s, false},
    };
    for (const auto& c : cases) {
        writeFile(dir / c.name, "{");
        ageBy(dir / c.name, c.age);
    }
    std::filesystem::create_directory(dir / ".folder.tmp");

    removeStaleTemporaries(dir, 60s);
    for (const auto& c : cases)
        EXPECT_EQ(std::filesystem::exists(dir / c.name), !c.removed) << c.name;

    // With no age required the fresh temporary goes too, and a folder of that name never does.
    removeStaleTemporaries(dir, 0s);
    EXPECT_FALSE(std::filesystem::exists(dir / ".usage.json.99.0.tmp"));
    EXPECT_TRUE(std::filesystem::exists(dir / ".folder.tmp"));
}

} // namespace
} // namespace hubora
