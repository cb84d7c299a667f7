#include "gateway/feed_scan.h"

#include "gateway/answer_limit.h"
#include "support/hostile_inputs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace hubora {
namespace {

std::string rssOf(const std::string& items) {
    return "<?xml version=\"1.0\"?><rss><channel><title>Channel</title><link>http://c</link>" +
           items + "</channel></rss>";
}

std::string numberedItems(int count, int withoutTitle = -1) {
    std::string items;
    for (int i = 0; i < count; ++i)
        items += i == withoutTitle ? "<item><link>http://x</link></item>"
                                   : "<item><title>T" + std::to_string(i) + "</title></item>";
    return items;
}

TEST(FeedScanTest, ItemFieldsAndAnswerBytes) {
    const std::string feed = rssOf(R"(
<item>
  <title><![CDATA[  A &amp; B  ]]></title>
  <link>https://news.example/a?x=1&amp;y=2</link>
  <pubDate>Mon, 01 Jan 2024 09:00:00 +0900</pubDate>
  <source url="https://src">Agency "Q"</source>
  <media:thumbnail url="https://img/thumb.jpg"/>
  <enclosure url="https://img/enc.jpg" type="image/jpeg"/>
</item>
<item><title>&amp;lt;</title><description>&lt;img src="//cdn/x.png"&gt; <img src="//cdn/y.png"></description></item>)");
    EXPECT_EQ(
        feedAnswer(feedTitle(feed), scanFeed(feed)),
        R"({"title":"Channel","items":[{"image":"https://img/thumb.jpg","link":"https://news.example/a?x=1&y=2",)"
        R"("pubDate":"Mon, 01 Jan 2024 09:00:00 +0900","source":"Agency \"Q\"","title":"A & B"},)"
        R"({"image":"","link":"","pubDate":"","source":"","title":"<"}]})");
}

TEST(FeedScanTest, TheFeedsTitleComesBeforeItsItems) {
    const struct {
        std::string_view feed, title;
    } cases[] = {
        {"<rss><channel><title><![CDATA[ 한겨레 &amp; 뉴스 ]]></title><image><title>logo</title>"
         "</image><item><title>i</title></item></channel></rss>",
         "한겨레 & 뉴스"},
        // A title only inside an item names the item, not the feed.
        {"<rss><channel><link>http://c</link><item><title>i</title></item></channel></rss>", ""},
        {"<rss><channel><title>\x01</title></channel></rss>", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(feedTitle(c.feed), c.title) << c.feed;
}

TEST(FeedScanTest, ImagePrecedence) {
    const struct {
        std::string_view body, image;
    } cases[] = {
        {R"(<img src="http://4"><enclosure url="http://3"><media:thumbnail url="http://2"><media:content url="http://1">)",
         "http://1"},
        {R"(<img src="http://4"><enclosure url="http://3"><media:thumbnail url="http://2">)",
         "http://2"},
        {R"(<img src="http://4"><enclosure url="http://3">)", "http://3"},
        {R"(<img src="http://4">)", "http://4"},
        {R"(<media:content url="//1"><img src="http://4">)", "http://4"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto items =
            scanFeed(rssOf("<item><title>t</title>" + std::string(c.body) + "</item>"));
        ASSERT_EQ(items.size(), 1u) << c.body;
        EXPECT_EQ(items[0].image, c.image) << c.body;
    }
}

TEST(FeedScanTest, PieceLimitAndDroppedItems) {
    EXPECT_EQ(scanFeed(rssOf(numberedItems(25))).size(), 20u);
    EXPECT_EQ(scanFeed(rssOf(numberedItems(20, 7))).size(), 19u);
    // An untitled piece still uses up one of the twenty.
    const auto items = scanFeed(rssOf(numberedItems(25, 0)));
    ASSERT_EQ(items.size(), 19u);
    EXPECT_EQ(items.back().title, "T19");
}

TEST(FeedScanTest, FieldsStayInsideTheirItem) {
    // The second item has no image of its own; the third's must not leak into it, and nothing
    // after "</item>" belongs to an item.
    const auto items = scanFeed(rssOf("<item><title>a</title></item><img src=\"http://out\">"
                                      "<item><title>b</title></item>"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].image, "");
    EXPECT_EQ(items[1].image, "");
}

TEST(FeedScanTest, FeedsWithoutItemsYieldNothing) {
    const std::string atom = R"(<feed xmlns="http://www.w3.org/2005/Atom"><title>A</title>)"
                             R"(<entry><title>E</title><link href="http://e"/></entry></feed>)";
    EXPECT_EQ(feedAnswer(feedTitle(atom), scanFeed(atom)), R"({"title":"A","items":[]})");
    EXPECT_EQ(feedAnswer("", scanFeed("")), kEmptyFeedAnswer);
    EXPECT_EQ(feedAnswer("", scanFeed("<item")), kEmptyFeedAnswer);
    // A feed cut in the middle of an item keeps the items before it.
    const auto cut = scanFeed(rssOf("<item><title>whole</title></item>") + "<item><title>cu");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].title, "whole");
}

TEST(FeedScanTest, AnElementInsideAnotherFieldIsNotReadAgain) {
    const struct {
        std::string_view item;
        std::string_view title, link;
    } cases[] = {
        {"<title>T<link>L</link></title><link>real</link>", "T<link>L</link>", "real"},
        {"<link>L</link><title>T</title>", "T", "L"},
        {"<title>a<link>b</title>c</link>", "a<link>b", ""},
        {"<link>unclosed<title>T</title><link>second</link>", "T", "second"},
    };
    for (const auto& c : cases) {
        const auto items = scanFeed(rssOf("<item>" + std::string(c.item) + "</item>"));
        ASSERT_EQ(items.size(), 1u) << c.item;
        EXPECT_EQ(items[0].title, c.title) << c.item;
        EXPECT_EQ(items[0].link, c.link) << c.item;
    }
}

TEST(FeedScanTest, NestedFieldsAndControlCharactersCannotGrowTheAnswer) {
    const std::string feed = fixtures::nestedFeed();
    const auto items = scanFeed(feed);
    ASSERT_EQ(items.size(), 20u);
    for (const FeedItem& item : items) {
        EXPECT_TRUE(item.title.starts_with("<link><pubDate><source>"));
        EXPECT_TRUE(item.title.ends_with("</source></pubDate></link>"));
        EXPECT_EQ(item.link, "");
        EXPECT_EQ(item.pubDate, "");
        EXPECT_EQ(item.source, "");
        EXPECT_EQ(item.image, "http://img.example/");
    }
    const std::string answer = feedAnswer("", items);
    EXPECT_LT(answer.size(), feed.size());
    EXPECT_EQ(answer.find("\\u00"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(answer)["items"].size(), 20u);
}

TEST(FeedScanTest, AnswersStopAtTheLastWholeItemWithinFourMebibytes) {
    const FeedItem large{
        .image = "", .link = "", .pubDate = "", .source = "", .title = std::string(300'000, 't')};
    const std::string answer = feedAnswer("", std::vector<FeedItem>(20, large));
    EXPECT_LE(answer.size(), kAnswerLimit);
    // Thirteen items of 300,057 bytes fit; a fourteenth would pass the limit.
    const auto parsed = nlohmann::json::parse(answer);
    EXPECT_EQ(parsed["items"].size(), 13u);
    EXPECT_EQ(parsed["items"][12]["title"], large.title);
}

} // namespace
} // namespace hubora
