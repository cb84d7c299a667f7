#include "apps/shell_link.h"

#include "core/text.h"

#include <cstdint>
#include <cstring>

namespace hubora {
namespace {

constexpr std::uint32_t kHeaderSize = 0x4C;
constexpr unsigned char kLinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                          0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

enum LinkFlags : std::uint32_t {
    kHasTargetIdList = 0x1,
    kHasLinkInfo = 0x2,
    kHasName = 0x4,
    kHasRelativePath = 0x8,
    kIsUnicode = 0x80,
    kForceNoLinkInfo = 0x100,
};
constexpr std::uint32_t kVolumeIdAndLocalBasePath = 0x1;
constexpr std::uint32_t kLinkInfoHeaderWithUnicode = 0x24;

// Bounds-checked little-endian reads over the file.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::optional<std::uint32_t> u16(std::size_t at) const { return read(at, 2); }
    std::optional<std::uint32_t> u32(std::size_t at) const { return read(at, 4); }
    bool has(std::size_t at, std::size_t n) const {
        return at <= bytes_.size() && n <= bytes_.size() - at;
    }
    std::string_view slice(std::size_t at, std::size_t n) const { return bytes_.substr(at, n); }
    std::size_t size() const { return bytes_.size(); }

private:
    std::optional<std::uint32_t> read(std::size_t at, std::size_t n) const {
        if (!has(at, n))
            return std::nullopt;
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < n; ++i)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at + i])) << (8 * i);
        return v;
    }

    std::string_view bytes_;
};

std::u16string utf16At(std::string_view bytes) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return units;
}

// A NUL-terminated string inside [start, end); nothing when the terminator is missing.
std::optional<std::string_view> ansiZ(const Reader& r, std::size_t start, std::size_t end) {
    if (start >= end)
        return std::nullopt;
    const std::string_view area = r.slice(start, end - start);
    const std::size_t nul = area.find('\0');
    if (nul == std::string_view::npos)
        return std::nullopt;
    return area.substr(0, nul);
}

std::optional<std::string> unicodeZ(const Reader& r, std::size_t start, std::size_t end) {
    for (std::size_t at = start; at + 2 <= end; at += 2)
        if (*r.u16(at) == 0)
            return utf16ToUtf8(utf16At(r.slice(start, at - start)));
    return std::nullopt;
}

// The link-information block at `at`; its local base path when it has one.
std::optional<std::optional<std::string>>
readLinkInfo(const Reader& r, std::size_t at, const AnsiDecoder& decodeAnsi, std::size_t& next) {
    const auto size = r.u32(at);
    const auto headerSize = r.u32(at + 4);
    const auto flags = r.u32(at + 8);
    const auto baseOffset = r.u32(at + 16);
    if (!size || !headerSize || !flags || !baseOffset || *size < 28 || !r.has(at, *size) ||
        *headerSize < 28 || *headerSize > *size)
        return std::nullopt;
    next = at + *size;
    if (!(*flags & kVolumeIdAndLocalBasePath))
        return std::optional<std::string>{};
    const std::size_t end = at + *size;
    if (*headerSize >= kLinkInfoHeaderWithUnicode) {
        const auto unicodeOffset = r.u32(at + 28);
        if (!unicodeOffset)
            return std::nullopt;
        if (*unicodeOffset != 0) {
            auto path = unicodeZ(r, at + *unicodeOffset, end);
            if (!path)
                return std::nullopt;
            return std::optional<std::string>(std::move(*path));
        }
    }
    const auto path = ansiZ(r, at + *baseOffset, end);
    if (!path)
        return std::nullopt;
    return std::optional<std::string>(decodeAnsi(*path));
}

// One counted string of the string data at `at`; moves `at` past it.
std::optional<std::string> readCountedString(const Reader& r, std::size_t& at, bool unicode,
                                             const AnsiDecoder& decodeAnsi) {
    const auto count = r.u16(at);
    if (!count)
        return std::nullopt;
    const std::size_t bytes = *count * (unicode ? 2u : 1u);
    if (!r.has(at + 2, bytes))
        return std::nullopt;
    const std::string_view raw = r.slice(at + 2, bytes);
    at += 2 + bytes;
    return unicode ? utf16ToUtf8(utf16At(raw)) : decodeAnsi(raw);
}

} // namespace

std::optional<ShellLink> parseShellLink(std::string_view bytes, const AnsiDecoder& decodeAnsi) {
    const Reader r(bytes);
    const auto headerSize = r.u32(0);
    const auto flags = r.u32(20);
    if (headerSize != kHeaderSize || !flags || !r.has(0, kHeaderSize) ||
        std::memcmp(bytes.data() + 4, kLinkClsid, sizeof kLinkClsid) != 0)
        return std::nullopt;

    std::size_t at = kHeaderSize;
    if (*flags & kHasTargetIdList) {
        const auto idListSize = r.u16(at);
        if (!idListSize || !r.has(at + 2, *idListSize))
            return std::nullopt;
        at += 2 + *idListSize;
    }

    ShellLink link;
    if (*flags & kHasLinkInfo) {
        std::size_t next = at;
        auto info = readLinkInfo(r, at, decodeAnsi, next);
        if (!info)
            return std::nullopt;
        if (!(*flags & kForceNoLinkInfo))
            link.localBasePath = std::move(*info);
        at = next;
    }

    const bool unicode = *flags & kIsUnicode;
    if (*flags & kHasName && !readCountedString(r, at, unicode, decodeAnsi))
        return std::nullopt;
    if (*flags & kHasRelativePath) {
        link.relativePath = readCountedString(r, at, unicode, decodeAnsi);
        if (!link.relativePath)
            return std::nullopt;
    }
    return link;
}

} // namespace hubora
