#pragma once
// Shell-link (.lnk) files built byte by byte, the way the published format lays them out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hubora::test {

struct LinkBuilder {
    std::uint32_t flags = 0;
    std::string idList;
    std::string linkInfo;
    std::string strings;

    static void put32(std::string& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    static void put16(std::string& out, std::uint32_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    }
    static std::string utf16(std::u16string_view text) {
        std::string out;
        for (char16_t c : text)
            put16(out, c);
        return out;
    }

    LinkBuilder& withIdList(std::string items) {
        flags |= 0x1;
        idList = std::move(items);
        return *this;
    }
    // A link-information block with an ANSI base path and, optionally, a Unicode one.
    LinkBuilder& withLinkInfo(std::string ansi, std::optional<std::u16string> unicode = {}) {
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
    LinkBuilder& withName(std::u16string_view name) {
        flags |= 0x4 | 0x80;
        put16(strings, static_cast<std::uint32_t>(name.size()));
        strings += utf16(name);
        return *this;
    }
    LinkBuilder& withRelativePath(std::u16string_view path) {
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

} // namespace hubora::test
