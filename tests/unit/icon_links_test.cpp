#include "gateway/icon_links.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(IconLinksTest, DeclaredIconIsFoundInTolerantMarkup) {
    struct Case {
        std::string_view page;
        std::optional<std::string> icon;
    };
    const Case cases[] = {
        {R"(<link rel="icon" href="/i.png">)", "/i.png"},
        {R"(<LINK REL="Shortcut Icon" HREF='/f.ico'>)", "/f.ico"},
        {R"(<link href="/a.png?x=1&amp;y=2" rel=icon sizes="32x32"/>)", "/a.png?x=1&y=2"},
        {"<link\nrel=\"apple-touch-icon\" href=\"/t.png\"><link rel=icon href=/i.svg>", "/i.svg"},
        {R"(<link rel="apple-touch-icon-precomposed" href="/t.png">)", "/t.png"},
        {R"(<link rel="icon" href=""><link rel="icon" href="/second.png">)", "/second.png"},
        {R"(<link title="a > b" rel="icon" href="/quoted.png">)", "/quoted.png"},
        {R"(<link rel="icon" href=/cut.png)", "/cut.png"},
        {R"(<link rel="mask-icon" href="/m.svg"><link rel="stylesheet" href="/s.css">)",
         std::nullopt},
        {R"(<linkbutton rel="icon" href="/no.png">)", std::nullopt},
        {R"(<link rel="icon">)", std::nullopt},
        {R"(<link rel="icon" href=")", std::nullopt},
        {"<link", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(declaredIcon(c.page), c.icon) << c.page;
}

} // namespace
} // namespace hubora
