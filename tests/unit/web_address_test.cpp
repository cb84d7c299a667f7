#include "gateway/web_address.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(WebAddressTest, OriginIsSchemeAndAuthority) {
    EXPECT_EQ(originOf("https://ex.com:8443/a/b?c#d"), "https://ex.com:8443");
    EXPECT_EQ(originOf("http://ex.com?x=1"), "http://ex.com");
    EXPECT_EQ(originOf("http://ex.com"), "http://ex.com");
    EXPECT_EQ(originOf("no address"), "");
}

TEST(WebAddressTest, ReferencesResolveAsInABrowser) {
    struct Case {
        std::string_view base, reference;
        std::optional<std::string> resolved;
    };
    constexpr std::string_view page = "https://ex.com/a/b/page.html?x=1#top";
    const Case cases[] = {
        {page, "/favicon.png", "https://ex.com/favicon.png"},
        {page, "icon.png", "https://ex.com/a/b/icon.png"},
        {page, "../i.png", "https://ex.com/a/i.png"},
        {page, "../../../../i.png", "https://ex.com/i.png"},
        {page, "./x/./y/../i.png?v=2#frag", "https://ex.com/a/b/x/i.png?v=2"},
        {page, "x/..", "https://ex.com/a/b/"},
        {page, "//cdn.ex.net/i.ico", "https://cdn.ex.net/i.ico"},
        {page, "HTTP://Other.example/i.ico", "http://Other.example/i.ico"},
        {page, "?v=3", "https://ex.com/a/b/page.html?v=3"},
        {page, "#other", "https://ex.com/a/b/page.html?x=1"},
        {page, " \n/spaced.png\t", "https://ex.com/spaced.png"},
        {page, "data:image/png;base64,iVBORw0KGgo=", std::nullopt},
        {page, "javascript:alert(1)", std::nullopt},
        {page, "ftp://ex.com/i.ico", std::nullopt},
        {page, "", std::nullopt},
        {page, "  ", std::nullopt},
        {"http://ex.com", "i.png", "http://ex.com/i.png"},
        {"http://ex.com?q=1", "/a/../i.png", "http://ex.com/i.png"},
        {"http://ex.com:8080/dir/", "i.png", "http://ex.com:8080/dir/i.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolveAddress(c.base, c.reference), c.resolved)
            << c.base << " + " << c.reference;
}

} // namespace
} // namespace hubora
