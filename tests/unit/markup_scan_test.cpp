#include "gateway/markup_scan.h"
#include "gateway/replace_all.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

std::optional<std::string> valueOf(const std::optional<MarkupFind>& found) {
    return found ? std::optional(found->value) : std::nullopt;
}

TEST(MarkupScanTest, ReplaceAllIsOnePassLeftToRight) {
    EXPECT_EQ(replaceAll("a,b,,c", ",", ";"), "a;b;;c");
    EXPECT_EQ(replaceAll("aaa", "aa", "a"), "aa");
    EXPECT_EQ(replaceAll("", "x", "y"), "");
    EXPECT_EQ(replaceAll("\r\n \r\n ", "\r\n ", ""), "");
}

TEST(MarkupScanTest, TagTextCases) {
    const struct {
        std::string_view text, name;
        std::optional<std::string> want;
    } cases[] = {
        {"<title>Hello</title>", "title", "Hello"},
        {"<title type=\"html\">  \n Hi \t</title>", "title", "Hi"},
        {"<title><![CDATA[  A &amp; B  ]]></title>", "title", "A & B"},
        {"<title><![CDATA[x]]> trailing</title>", "title", "x"},
        {"<title><![CDATA[no end</title>", "title", "no end"},
        {"<title>&amp;lt;b&amp;gt;</title>", "title", "<b>"},
        {"<title>&quot;q&quot; &#39;s&#39; &apos;a&apos; &nbsp;</title>", "title",
         "\"q\" 's' 'a' &nbsp;"},
        {"<title></title>", "title", ""},
        {"<titles>prefix match</titles></title>", "title", "prefix match</titles>"},
        {"<title>no close", "title", std::nullopt},
        {"<title no end of tag", "title", std::nullopt},
        {"<TITLE>case</TITLE>", "title", std::nullopt},
        {"text only", "title", std::nullopt},
        {"</title><title>x</title>", "title", "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(tagText(c.text, c.name)), c.want) << c.text;
}

TEST(MarkupScanTest, TagAttrUrlCases) {
    const struct {
        std::string_view text, marker, attr;
        std::optional<std::string> want;
    } cases[] = {
        {R"(<img src="http://a/b.png">)", "<img", "src", "http://a/b.png"},
        {R"(<img alt=x src='https://a/?x=1&amp;y=2' />)", "<img", "src", "https://a/?x=1&y=2"},
        {R"(<img src="//cdn/b.png">)", "<img", "src", std::nullopt},
        {R"(<img src=http://a/b.png>)", "<img", "src", std::nullopt},
        {R"(<img src="http://a/b.png)", "<img", "src", std::nullopt},
        {R"(<img src="http://a>b.png">)", "<img", "src", std::nullopt},
        {R"(<img alt="x"> <img src="http://second">)", "<img", "src", std::nullopt},
        {R"(<img src=)", "<img", "src", std::nullopt},
        {R"(<img src=>)", "<img", "src", std::nullopt},
        {R"(<media:content medium="image" url="http://m/1.jpg"/>)", "<media:content", "url",
         "http://m/1.jpg"},
        {R"(<enclosure thumburl="ftp://x" url="http://e">)", "<enclosure", "url", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(tagAttrUrl(c.text, c.marker, c.attr)), c.want) << c.text;
}

TEST(MarkupScanTest, FindsTellWhereTheyReadAndDropControlCharacters) {
    const std::string_view element = "ab<title>\x01 X\x02\tY</title>cd";
    const auto title = tagText(element, "title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->value, " X\tY");
    EXPECT_EQ(element.substr(title->begin, title->end - title->begin),
              "<title>\x01 X\x02\tY</title>");

    const std::string_view tag = "x<img src=\"http://a\x1F/b\">y";
    const auto image = tagAttrUrl(tag, "<img", "src");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->value, "http://a/b");
    EXPECT_EQ(tag.substr(image->begin, image->end - image->begin), "<img src=\"http://a\x1F/b\">");
}

} // namespace
} // namespace hubora
