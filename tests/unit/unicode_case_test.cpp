#include "core/unicode_case.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(UnicodeCaseTest, LowersEveryCasedScriptAndLeavesTheRest) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"ABC xyz 123", "abc xyz 123"},
        {"ÀÉÎÕÜ ÞØ ×", "àéîõü þø ×"},             // Latin-1, the multiplication sign stays
        {"ĀĂĄ Ÿ İ", "āăą ÿ i"},                   // Latin Extended-A
        {"ΑΒΓ ΆΈΏ Σ", "αβγ άέώ σ"},               // Greek
        {"ПРИВЕТ ЁЂ Ѡ", "привет ёђ ѡ"},           // Cyrillic
        {"ԱԲԳ", "աբգ"},                           // Armenian
        {"ẞ Ḁ Ỳ", "ß ḁ ỳ"},                       // Latin Extended Additional
        {"ＡＢＣ", "ａｂｃ"},                     // full-width
        {"Ω K Å", "ω k å"},                       // letter-like symbols
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"}, // Deseret, outside the BMP
        {"한글 漢字 ñ", "한글 漢字 ñ"},
    };
    for (const auto& [upper, lower] : cases)
        EXPECT_EQ(unicodeLower(upper), lower) << upper;
}

TEST(UnicodeCaseTest, AlternatingRunsChangeOnlyTheirCapitals) {
    EXPECT_EQ(unicodeLower("ĀāĂă"), "āāăă");
    EXPECT_EQ(unicodeLower("Ǆǅǆ"), "ǆǆǆ");
    EXPECT_EQ(unicodeLower("ὙὛὝὟ ὑ"), "ὑὓὕὗ ὑ");
}

TEST(UnicodeCaseTest, RepairsIllFormedInput) {
    EXPECT_EQ(unicodeLower("A\xFF"
                           "B"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(unicodeLower(""), "");
}

} // namespace
} // namespace hubora
