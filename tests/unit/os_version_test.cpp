#include "telemetry/os_version.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(OsVersionTest, Windows11IsToldByItsBuildNumber) {
    struct Case {
        std::optional<std::string> product;
        std::optional<std::string> build;
        const char* expected;
    };
    const Case cases[] = {
        {"Windows 10 Pro", "22631", "Windows 11 Pro"},
        {"Windows 10 Pro", "22000", "Windows 11 Pro"},
        {"Windows 10 Pro", "+22000", "Windows 11 Pro"},
        {"Windows 10 Home Windows 10 N", "22621", "Windows 11 Home Windows 11 N"},
        {"Windows 10 Pro", "21999", "Windows 10 Pro"},
        {"Windows 10 Pro", "19045", "Windows 10 Pro"},
        {"Windows 10", "22631", "Windows 10"}, // no edition word, no trailing space
        {"Windows 10 Pro", "22631a", "Windows 10 Pro"},
        {"Windows 10 Pro", "", "Windows 10 Pro"},
        {"Windows 10 Pro", "4294967296", "Windows 10 Pro"}, // beyond 32 bits
        {"Windows 10 Pro", std::nullopt, "Windows 10 Pro"},
        {"Debian GNU/Linux 12 (bookworm)", std::nullopt, "Debian GNU/Linux 12 (bookworm)"},
        {std::nullopt, "22631", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(osVersionText({c.product, c.build}), c.expected)
            << c.product.value_or("-") << " / " << c.build.value_or("-");
}

} // namespace
} // namespace hubora
