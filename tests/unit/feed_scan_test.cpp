#include "gateway/feed_scan.h"

#include <gtest/gtest.h>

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
        feedAnswer(scanFeed(feed)),
        R"({"items":[{"image":"https://img/thumb.jpg","link":"https://news.example/a?x=1&y=2",)"
        R"("pubDate":"Mon, 01 Jan 2024 09:00:00 +0900","source":"Agency \"Q\"","title":"A & B"},)"
        R"({"image":"","link":"","pubDate":"","source":"","title":"<"}]})");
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
    EXPECT_EQ(feedAnswer(scanFeed(atom)), kEmptyFeedAnswer);
    EXPECT_EQ(feedAnswer(scanFeed("")), kEmptyFeedAnswer);
    EXPECT_EQ(feedAnswer(scanFeed("<item")), kEmptyFeedAnswer);
    // A feed cut in the middle of an item keeps the items before it.
    const auto cut = scanFeed(rssOf("<item><title>whole</title></item>") + "<item><title>cu");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].title, "whole");
}

} // namespace
} // namespace hubora
