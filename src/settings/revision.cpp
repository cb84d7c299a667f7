#include "settings/revision.h"

#include "core/text.h"

#include <cstdint>

namespace hubora {
namespace {

// FNV-1a over 64 bits: quick enough to tag a document on every read, and far wider than the
// few revisions a document lives through.
std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

constexpr std::string_view kWeakPrefix = "W/";

} // namespace

std::string revisionOf(std::string_view document) {
    std::string tag = "\"";
    const std::uint64_t hash = fnv1a(document);
    for (int shift = 56; shift >= 0; shift -= 8)
        appendHexByte(tag, static_cast<unsigned char>(hash >> shift));
    tag.push_back('"');
    return tag;
}

bool tagListNames(std::string_view list, std::string_view tag, bool stored,
                  TagComparison comparison) {
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        std::string_view item = trim(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        if (item == "*")
            return stored;
        const bool weak = item.starts_with(kWeakPrefix);
        if (weak && comparison == TagComparison::Strong)
            continue;
        if (weak)
            item.remove_prefix(kWeakPrefix.size());
        if (item == tag)
            return true;
    }
    return false;
}

} // namespace hubora
