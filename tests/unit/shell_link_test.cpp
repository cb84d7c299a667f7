#include "apps/shell_link.h"
#include "support/link_builder.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

using test::LinkBuilder;

TEST(ShellLinkTest, ReadsTheBasePathAndTheRelativePath) {
    const auto link = parseShellLink(LinkBuilder()
                                         .withIdList(std::string(30, '\x07'))
                                         .withLinkInfo("C:\\App\\app.exe")
                                         .withName(u"The app")
                                         .withRelativePath(u"..\\App\\app.exe")
                                         .build());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->localBasePath, "C:\\App\\app.exe");
    EXPECT_EQ(link->relativePath, "..\\App\\app.exe");
}

TEST(ShellLinkTest, PrefersTheUnicodeBasePathAndDecodesAnsiThroughTheCodePage) {
    const auto unicode =
        parseShellLink(LinkBuilder().withLinkInfo("C:\\??\\a.exe", u"C:\\한글\\a.exe").build());
    ASSERT_TRUE(unicode);
    EXPECT_EQ(unicode->localBasePath, "C:\\한글\\a.exe");
    EXPECT_EQ(unicode->relativePath, std::nullopt);

    const auto ansi = parseShellLink(LinkBuilder().withLinkInfo("C:\\Caf\xE9\\a.exe").build());
    ASSERT_TRUE(ansi);
    EXPECT_EQ(ansi->localBasePath, "C:\\Caf\xC3\xA9\\a.exe");
    const auto custom = parseShellLink(LinkBuilder().withLinkInfo("x").build(),
                                       [](std::string_view) { return std::string("decoded"); });
    EXPECT_EQ(custom->localBasePath, "decoded");
}

TEST(ShellLinkTest, LinksWithoutABasePath) {
    const auto relativeOnly = parseShellLink(LinkBuilder().withRelativePath(u"tool.exe").build());
    ASSERT_TRUE(relativeOnly);
    EXPECT_EQ(relativeOnly->localBasePath, std::nullopt);
    EXPECT_EQ(relativeOnly->relativePath, "tool.exe");

    LinkBuilder ignored = LinkBuilder().withLinkInfo("C:\\x.exe");
    ignored.flags |= 0x100; // the block is there but must be ignored
    const auto link = parseShellLink(ignored.build());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->localBasePath, std::nullopt);
}

TEST(ShellLinkTest, RejectsDamagedFiles) {
    const std::string good =
        LinkBuilder().withIdList("abcd").withLinkInfo("C:\\a.exe").withRelativePath(u"a").build();
    auto patched = [&](std::size_t at, std::string bytes) {
        std::string copy = good;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    const std::size_t linkInfoAt = 0x4C + 2 + 4;
    const std::string cases[] = {
        "",
        good.substr(0, 0x4B),
        patched(0, "\x4D"),                           // header size
        patched(4, "\x02"),                           // class id
        patched(0x4C, "\xFF\x7F"),                    // id list longer than the file
        patched(linkInfoAt, "\xFF\xFF\x00\x00"),      // block longer than the file
        patched(linkInfoAt + 16, "\xF0\x00\x00\x00"), // base path outside the block
        patched(good.size() - 4, "\x50\x00"),         // string count beyond the end
    };
    for (const auto& bad : cases)
        EXPECT_EQ(parseShellLink(bad), std::nullopt) << bad.size();
    // No prefix of a good link is read past its end (the sanitizers watch this loop).
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_EQ(parseShellLink(good.substr(0, n)), std::nullopt) << n;
}

TEST(ShellLinkTest, UnicodeBlocksAreCheckedAndTheBasePathFlagIsHonoured) {
    const std::string good = LinkBuilder()
                                 .withLinkInfo("C:\\a.exe", u"C:\\\uD55C.exe")
                                 .withRelativePath(u"rel.exe")
                                 .build();
    ASSERT_TRUE(parseShellLink(good));
    auto patched = [&](std::size_t at, std::string bytes) {
        std::string copy = good;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    const std::size_t linkInfoAt = 0x4C;
    const std::uint8_t blockSize = static_cast<std::uint8_t>(good[linkInfoAt]);
    // The Unicode path's offset outside the block, and its terminator cut off by the block size.
    EXPECT_EQ(parseShellLink(patched(linkInfoAt + 28, "\xF0\x00")), std::nullopt);
    EXPECT_EQ(parseShellLink(patched(linkInfoAt, std::string(1, static_cast<char>(blockSize - 2)))),
              std::nullopt);
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_EQ(parseShellLink(good.substr(0, n)), std::nullopt) << n;

    // Without the volume-and-base-path flag there is no base path; the relative path remains.
    const auto noBase = parseShellLink(patched(linkInfoAt + 8, std::string(1, '\0')));
    ASSERT_TRUE(noBase);
    EXPECT_EQ(noBase->localBasePath, std::nullopt);
    EXPECT_EQ(noBase->relativePath, "rel.exe");
}

} // namespace
} // namespace hubora
