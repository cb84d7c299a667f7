#include "gateway/markup_scan.h"
#include "gateway/replace_all.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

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
        EXPECT_EQ(tagText(c.text, c.name), c.want) << c.text;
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
        EXPECT_EQ(tagAttrUrl(c.text, c.marker, c.attr), c.want) << c.text;
}

} // namespace
} // namespace hubora
