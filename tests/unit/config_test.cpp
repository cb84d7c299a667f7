#include "agent/config.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(ConfigTest, PortList) {
    EXPECT_EQ(parsePortList("8765,8766,8767"), (std::vector<std::uint16_t>{8765, 8766, 8767}));
    EXPECT_EQ(parsePortList(" 9000 , x,70000,,9001"), (std::vector<std::uint16_t>{9000, 9001}));
    EXPECT_TRUE(parsePortList("").empty());
}

TEST(ConfigTest, OriginList) {
    EXPECT_EQ(parseOriginList("http://localhost:5173"),
              std::vector<std::string>{"http://localhost:5173"});
    EXPECT_EQ(parseOriginList(" http://localhost:5173 ,, HTTPS://Dev.Example,"),
              (std::vector<std::string>{"http://localhost:5173", "HTTPS://Dev.Example"}));
    EXPECT_TRUE(parseOriginList("").empty());
    EXPECT_TRUE(parseOriginList(" , ").empty());
}

} // namespace
} // namespace hubora
