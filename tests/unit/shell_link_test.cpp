#include "apps/shell_link.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace hubora {
namespace {

// Builds shell-link files byte by byte, the way the format lays them out.
struct LinkBuilder {
    std::uint32_t flags = 0;
    std::string idList;
    std::string linkInfo;
    std::string strings;

    static void put32(std::string &out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    static void put16(std::string &out, std::uint32_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    }
    static std::string utf16(std::u16string_view text) {
        std::string out;
        for (char16_t c : text)
            put16(out, c);
        return out;
    }

    LinkBuilder &withIdList(std::string items) {
        flags |= 0x1;
        idList = std::move(items);
        return *this;
    }
    // A link-information block with an ANSI base path and, optionally, a Unicode one.
    LinkBuilder &withLinkInfo(std::string ansi, std::optional<std::u16string> unicode = {}) {
        flags |= 0x2;
        const std::uint32_t header = unicode ? 0x24 : 0x1C;
        std::string body = ansi + '\0';
        const std::uint32_t ansiAt = header;
        std::uint32_t unicodeAt = 0;
        if (unicode) {
            unicodeAt = header + static_cast<std::uint32_t>(body.size());
            body += utf16(*unicode) + std::string(2, '\0');
        }
        linkInfo.clear();
        put32(linkInfo, header + static_cast<std::uint32_t>(body.size()));
        put32(linkInfo, header);
        put32(linkInfo, 1);      // volume id and local base path
        put32(linkInfo, 0);      // volume id offset (not read)
        put32(linkInfo, ansiAt); // local base path
        put32(linkInfo, 0);
        put32(linkInfo, 0);
        if (unicode) {
            put32(linkInfo, unicodeAt);
            put32(linkInfo, 0);
        }
        linkInfo += body;
        return *this;
    }
    LinkBuilder &withName(std::u16string_view name) {
        flags |= 0x4 | 0x80;
        put16(strings, static_cast<std::uint32_t>(name.size()));
        strings += utf16(name);
        return *this;
    }
    LinkBuilder &withRelativePath(std::u16string_view path) {
        flags |= 0x8 | 0x80;
        put16(strings, static_cast<std::uint32_t>(path.size()));
        strings += utf16(path);
        return *this;
    }
    std::string build() const {
        std::string out;
        put32(out, 0x4C);
        out += std::string("\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16);
        put32(out, flags);
        out += std::string(0x4C - out.size(), '\0');
        if (flags & 0x1) {
            put16(out, static_cast<std::uint32_t>(idList.size()));
            out += idList;
        }
        return out + linkInfo + strings;
    }
};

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
    for (const auto &bad : cases)
        EXPECT_EQ(parseShellLink(bad), std::nullopt) << bad.size();
    // No prefix of a good link is read past its end (the sanitizers watch this loop).
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_EQ(parseShellLink(good.substr(0, n)), std::nullopt) << n;
}

} // namespace
} // namespace hubora
