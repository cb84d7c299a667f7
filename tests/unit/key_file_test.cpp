// The freedesktop.org key file: groups, escapes, lists and translations.
#include "core/key_file.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

const KeyFile kFile = KeyFile::parse("Loose=before any group\n"
                                     "# a comment\n"
                                     "[Desktop Entry]\r\n"
                                     "Name = Text Editor \n"
                                     "Name[ko]=텍스트 편집기\n"
                                     "Name[ko_KR]=편집기\n"
                                     "Name=Second\n"
                                     "Comment=tab\\there\\sand\\nline \\\\ \\x\n"
                                     "Terminal=true\n"
                                     "NoDisplay=True\n"
                                     "Categories=A;B\\;C;;D\\\\;E;\n"
                                     "no equals sign\n"
                                     "[Other]\n"
                                     "Name=Other\n");

TEST(KeyFileTest, ValuesAreReadPerGroupAndTheFirstOfARepeatedKeyCounts) {
    EXPECT_EQ(kFile.string("Desktop Entry", "Name"), "Text Editor");
    EXPECT_EQ(kFile.string("Other", "Name"), "Other");
    EXPECT_EQ(kFile.raw("Desktop Entry", "Loose"), std::nullopt);
    EXPECT_EQ(kFile.raw("Missing", "Name"), std::nullopt);
    EXPECT_EQ(kFile.groups(), (std::vector<std::string>{"Desktop Entry", "Other"}));
}

TEST(KeyFileTest, StringEscapesResolveAndUnknownOnesStay) {
    EXPECT_EQ(kFile.string("Desktop Entry", "Comment"), "tab\there and\nline \\ \\x");
}

TEST(KeyFileTest, BooleansAreTheWordTrueOnly) {
    EXPECT_TRUE(kFile.boolean("Desktop Entry", "Terminal"));
    EXPECT_FALSE(kFile.boolean("Desktop Entry", "NoDisplay"));
    EXPECT_FALSE(kFile.boolean("Desktop Entry", "Hidden"));
}

TEST(KeyFileTest, ListsSplitAtUnescapedSemicolons) {
    EXPECT_EQ(kFile.list("Desktop Entry", "Categories"),
              (std::vector<std::string>{"A", "B;C", "D\\", "E"}));
    EXPECT_TRUE(kFile.list("Desktop Entry", "Missing").empty());
    EXPECT_EQ(kFile.list("Desktop Entry", "Categories", ','),
              (std::vector<std::string>{"A;B\\;C;;D\\;E;"}));
}

TEST(KeyFileTest, TheMostSpecificTranslationWins) {
    struct Case {
        std::vector<std::string> locales;
        std::string name;
    };
    const Case cases[] = {
        {{"ko_KR", "ko"}, "편집기"},
        {{"ko"}, "텍스트 편집기"},
        {{"de_DE", "de"}, "Text Editor"},
        {{}, "Text Editor"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kFile.localeString("Desktop Entry", "Name", c.locales), c.name) << c.name;
}

TEST(KeyFileTest, SettingAValueTouchesOnlyItsLine) {
    struct Case {
        std::string_view text, result;
    };
    const Case cases[] = {
        // The first line of the key is replaced; translations and other groups stay.
        {"[Desktop Entry]\nName=A\nHidden=false\nHidden[ko]=x\n[Other]\nHidden=false\n",
         "[Desktop Entry]\nName=A\nHidden=true\nHidden[ko]=x\n[Other]\nHidden=false\n"},
        {"# c\n[Desktop Entry]\r\n Hidden = false\r\nName=A",
         "# c\n[Desktop Entry]\r\nHidden=true\nName=A"},
        // Missing in its group: added as the group's first line.
        {"[Other]\nHidden=false\n[Desktop Entry]\nName=A\n",
         "[Other]\nHidden=false\n[Desktop Entry]\nHidden=true\nName=A\n"},
        {"[Desktop Entry]", "[Desktop Entry]\nHidden=true\n"},
        // A commented key is no key; a missing group is appended.
        {"[Desktop Entry]\n#Hidden=false\n", "[Desktop Entry]\nHidden=true\n#Hidden=false\n"},
        {"[Other]\nName=A", "[Other]\nName=A\n[Desktop Entry]\nHidden=true\n"},
        {"", "[Desktop Entry]\nHidden=true\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withKeyFileValue(c.text, "Desktop Entry", "Hidden", "true"), c.result) << c.text;
}

} // namespace
} // namespace hubora
