// Feeds arrive as repaired UTF-8, but the scanner must stay inside any bytes it is given.
#include "core/text.h"
#include "gateway/feed_scan.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    hubora::feedAnswer(hubora::feedTitle(raw), hubora::scanFeed(raw));
    const std::string repaired = hubora::toValidUtf8(raw);
    const auto items = hubora::scanFeed(repaired);
    if (items.size() > hubora::kFeedPieceLimit)
        __builtin_trap();
    const std::string answer = hubora::feedAnswer(hubora::feedTitle(repaired), items);
    if (!hubora::isValidUtf8(answer))
        __builtin_trap();
    // Every byte of the feed goes into one field at most (the title is read before the first
    // item), and comes out as three bytes at most (an invalid one becomes U+FFFD); each item adds
    // its member names, the title its own.
    if (answer.size() > 3 * raw.size() + 56 * items.size() + 23)
        __builtin_trap();
    return 0;
}
