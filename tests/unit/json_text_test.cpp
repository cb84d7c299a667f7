#include "core/json_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace hubora {
namespace {

TEST(JsonTextTest, EscapesOnlyQuotesBackslashesAndControls) {
    EXPECT_EQ(jsonString("a\"b\\c"), R"("a\"b\\c")");
    EXPECT_EQ(jsonString("\b\f\n\r\t"), R"("\b\f\n\r\t")");
    EXPECT_EQ(jsonString(std::string_view("\x01\x1f\x00", 3)), R"("\u0001\u001f\u0000")");
    EXPECT_EQ(jsonString("C:\\ 한글 /"), "\"C:\\\\ 한글 /\"");
}

TEST(JsonTextTest, NumbersInShortestExactForm) {
    EXPECT_EQ(formatFloat(0.0f), "0.0");
    EXPECT_EQ(formatFloat(12.5f), "12.5");
    EXPECT_EQ(formatFloat(0.1f), "0.1");
    EXPECT_EQ(formatFloat(100.0f), "100.0");
    EXPECT_EQ(formatFloat(std::numeric_limits<float>::quiet_NaN()), "null");
    EXPECT_EQ(formatFloat(std::numeric_limits<float>::infinity()), "null");
    EXPECT_EQ(formatDouble(0.1), "0.1");
    EXPECT_EQ(formatDouble(3.0), "3.0");
    EXPECT_EQ(formatDouble(-2.5), "-2.5");
}

} // namespace
} // namespace hubora
