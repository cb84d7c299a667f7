#include "core/json_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace hubora {
namespace {

struct TextCase {
    std::string_view text;
    std::string_view json;
};

// Only quotes, backslashes and controls are escaped; every other byte goes out as it is,
// DEL, non-ASCII and invalid UTF-8 alike.
constexpr TextCase kTexts[] = {
    {"", R"("")"},
    {"a\"b\\c", R"("a\"b\\c")"},
    {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
    {std::string_view("\x01\x1f\x00", 3), R"("\u0001\u001f\u0000")"},
    {"C:\\ 한글 /", "\"C:\\\\ 한글 /\""},
    {"\x7f", "\"\x7f\""},
    {"a\xff\xc3(\xed\xa0\x80z", "\"a\xff\xc3(\xed\xa0\x80z\""},
    {"<\x1b[0m>", R"("<\u001b[0m>")"},
    {"\"\"", R"("\"\"")"},
};

TEST(JsonTextTest, EscapesOnlyQuotesBackslashesAndControls) {
    for (const TextCase& c : kTexts) {
        std::string out;
        appendJsonString(out, c.text);
        EXPECT_EQ(out, c.json) << c.json;
    }
}

template <typename T> std::string numberText(T value) {
    std::string out;
    appendJsonNumber(out, value);
    return out;
}

TEST(JsonTextTest, NumbersInShortestExactForm) {
    EXPECT_EQ(numberText(0.0f), "0.0");
    EXPECT_EQ(numberText(12.5f), "12.5");
    EXPECT_EQ(numberText(0.1f), "0.1");
    EXPECT_EQ(numberText(100.0f), "100.0");
    EXPECT_EQ(numberText(std::numeric_limits<float>::quiet_NaN()), "null");
    EXPECT_EQ(numberText(std::numeric_limits<float>::infinity()), "null");
    EXPECT_EQ(numberText(0.1), "0.1");
    EXPECT_EQ(numberText(3.0), "3.0");
    EXPECT_EQ(numberText(-2.5), "-2.5");
    EXPECT_EQ(numberText(-0.0), "-0.0");
    EXPECT_EQ(numberText(123456.0), "123456.0");
    EXPECT_EQ(numberText(1e20), "1e+20");
    EXPECT_EQ(numberText(1.5e-7), "1.5e-07");
    EXPECT_EQ(numberText(std::numeric_limits<double>::denorm_min()), "5e-324");
    EXPECT_EQ(numberText(-std::numeric_limits<double>::infinity()), "null");
    // A float keeps its own shortest form instead of the widened double's digits.
    EXPECT_EQ(numberText(33.3f), "33.3");
    EXPECT_EQ(numberText(static_cast<double>(33.3f)), "33.29999923706055");
}

} // namespace
} // namespace hubora
