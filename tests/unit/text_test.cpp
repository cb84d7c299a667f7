#include "core/text.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(TextTest, InvalidUtf8BecomesOneReplacementPerMaximalSubpart) {
    const struct {
        std::string_view in, out;
    } cases[] = {
        {"plain", "plain"},
        {"\xED\x95\x9C\xEA\xB8\x80", "\xED\x95\x9C\xEA\xB8\x80"}, // 한글
        {"a\xFFz", "a\xEF\xBF\xBDz"},
        {"\xE2\x82", "\xEF\xBF\xBD"}, // truncated sequence
        {"\xF0\x9F\x98", "\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // encoded surrogate
        {"\xE2\x28\xA1", "\xEF\xBF\xBD(\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toValidUtf8(c.in), c.out) << c.in;
        EXPECT_EQ(isValidUtf8(c.in), c.in == c.out) << c.in;
    }
}

TEST(TextTest, Utf16ConversionRepairsUnpairedSurrogates) {
    EXPECT_EQ(utf16ToUtf8(u"C:\\가"), "C:\\\xEA\xB0\x80");
    EXPECT_EQ(utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00};
    EXPECT_EQ(utf16ToUtf8(std::u16string_view(lone, 4)), "a\xEF\xBF\xBD"
                                                         "b\xEF\xBF\xBD");
    EXPECT_EQ(utf8ToUtf16("\xF0\x9F\x98\x80x"), u"\U0001F600x");
    EXPECT_EQ(utf8ToUtf16("a\xFF"), u"a\uFFFD");
}

TEST(TextTest, TrimRemovesUnicodeWhiteSpaceOnly) {
    EXPECT_EQ(trim(" \t\r\n{\"a\":1}\n "), "{\"a\":1}");
    EXPECT_EQ(trim("\xE3\x80\x80x\xC2\xA0"), "x");
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(trim("a b"), "a b");
}

TEST(TextTest, AsciiControlCharacters) {
    for (std::string_view text :
         {std::string_view("a\0b", 3), std::string_view("\x01"), std::string_view("x\n"),
          std::string_view("\x1f"), std::string_view("\x7f"), std::string_view("tab\there")})
        EXPECT_TRUE(hasAsciiControl(text)) << text;
    // Space, and everything beyond ASCII (C1 controls included), is text.
    for (std::string_view text : {"", " ", "C:\\Program Files\\x.exe", "\xC2\x85", "한글"})
        EXPECT_FALSE(hasAsciiControl(text)) << text;
}

TEST(TextTest, AsciiCaseIsIgnoredOnlyForAsciiLetters) {
    EXPECT_TRUE(asciiEqualsIgnoringCase("C:\\Program Files\\A.EXE", "c:\\program files\\a.exe"));
    EXPECT_TRUE(asciiEqualsIgnoringCase("", ""));
    EXPECT_FALSE(asciiEqualsIgnoringCase("app", "apps"));
    EXPECT_FALSE(asciiEqualsIgnoringCase("\xC3\x89", "\xC3\xA9")); // É and é stay apart
    EXPECT_FALSE(asciiEqualsIgnoringCase("@", "`"));
}

TEST(TextTest, ParseUnsigned) {
    const struct {
        std::string_view in;
        std::optional<std::uint64_t> out;
    } cases[] = {
        {"0", 0},
        {"+42", 42},
        {"18446744073709551615", UINT64_MAX},
        {"18446744073709551616", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-1", std::nullopt},
        {"12a", std::nullopt},
        {" 1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseUnsigned(c.in), c.out) << c.in;
}

} // namespace
} // namespace hubora
