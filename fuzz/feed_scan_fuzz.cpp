// Feeds arrive as repaired UTF-8, but the scanner must stay inside any bytes it is given.
#include "core/text.h"
#include "gateway/feed_scan.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    hubora::feedAnswer(hubora::scanFeed(raw));
    const auto items = hubora::scanFeed(hubora::toValidUtf8(raw));
    if (items.size() > hubora::kFeedPieceLimit)
        __builtin_trap();
    const std::string answer = hubora::feedAnswer(items);
    if (!hubora::isValidUtf8(answer))
        __builtin_trap();
    // Every byte of the feed goes into one field at most, and comes out as three bytes at most
    // (an invalid one becomes U+FFFD); each item adds its member names.
    if (answer.size() > 3 * raw.size() + 56 * items.size() + 12)
        __builtin_trap();
    return 0;
}
