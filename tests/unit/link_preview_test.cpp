#include "gateway/link_preview.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(LinkPreviewTest, NaverPostsMoveToTheirMobilePages) {
    const struct {
        std::string_view url, fetch;
    } cases[] = {
        {"https://blog.naver.com/PostView.naver?blogId=alice&logNo=2233&from=x",
         "https://m.blog.naver.com/alice/2233"},
        {"https://blog.naver.com/alice/2233", "https://m.blog.naver.com/alice/2233"},
        {"https://blog.naver.com//alice//2233/?tab=1#top", "https://m.blog.naver.com/alice/2233"},
        {"https://blog.naver.com/PostView.naver?blogId=&logNo=1",
         "https://blog.naver.com/PostView.naver?blogId=&logNo=1"},
        {"https://blog.naver.com/alice", "https://blog.naver.com/alice"},
        {"https://blog.naver.com/alice/22a33", "https://blog.naver.com/alice/22a33"},
        {"https://blog.naver.com/alice/2233/extra", "https://blog.naver.com/alice/2233/extra"},
        {"https://m.blog.naver.com/alice/2233", "https://m.blog.naver.com/alice/2233"},
        {"https://cafe.naver.com/club/123?x", "https://m.cafe.naver.com/club/123"},
        {"https://cafe.naver.com/club", "https://cafe.naver.com/club"},
        {"https://m.cafe.naver.com/club/123", "https://m.cafe.naver.com/club/123"},
        {"https://news.example/a", "https://news.example/a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(previewFetchUrl(c.url), c.fetch) << c.url;
}

TEST(LinkPreviewTest, OgImageScan) {
    const struct {
        std::string_view page, image;
    } cases[] = {
        {R"(<meta property="og:image" content="https://img/a.png">)", "https://img/a.png"},
        {R"(<meta content='  https://img/a.png?x=1&amp;y=2 ' property='og:image'/>)",
         "https://img/a.png?x=1&y=2"},
        // The width tag matches the search but its value is not a URL.
        {R"(<meta property="og:image:width" content="1200"><meta property="og:image" content="https://img/b.png">)",
         "https://img/b.png"},
        // A placeholder settles the scan even when a real image follows.
        {R"(<meta property="og:image" content="https://x/OG_Default.png"><meta property="og:image" content="https://img/c.png">)",
         ""},
        {R"(<meta property="og:image" content="https://ssl.pstatic.net/static/blog/og.png">)", ""},
        {R"(<meta property="og:image" content="https://x/favicon.ico">)", ""},
        {R"(<meta property="og:image" content="https://x/logo_og.png">)", ""},
        // Not a meta tag: the next occurrence decides.
        {R"(<link rel="og:image" href="x"><meta property="og:image" content="https://img/d.png">)",
         "https://img/d.png"},
        {R"(<meta property="og:image" content=https://img/e.png><meta property="og:image" content="https://img/f.png">)",
         "https://img/f.png"},
        {R"(<meta property="og:image">)", ""},
        {R"(<meta property="og:image" content=>)", ""},
        {R"(<meta property="og:image" content="https://img/g.png>)", ""},
        {R"(og:image <meta content="https://img/h.png">)", ""},
        {R"(<meta property="og:image" content="https://img/i.png")", ""},
        {"<html><head></head></html>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findOgImage(c.page), c.image) << c.page;
}

TEST(LinkPreviewTest, ManyOccurrencesInOneTagAreJudgedOnce) {
    // The same answers as a naive scan, for tags stuffed with the marker.
    std::string stuffed = "<meta content=\"x\" ";
    for (int i = 0; i < 1000; ++i)
        stuffed += "og:image ";
    EXPECT_EQ(findOgImage(stuffed + "><meta property=\"og:image\" content=\"http://z\">"),
              "http://z");
    std::string nested = "<meta ";
    for (int i = 0; i < 1000; ++i)
        nested += "<meta og:image ";
    EXPECT_EQ(findOgImage(nested + "content=\"http://n\">"), "http://n");
}

} // namespace
} // namespace hubora
