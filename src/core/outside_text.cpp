#include "core/outside_text.h"

#include <string_view>

namespace hubora {
namespace {

// The length of the control character at `at`, 0 when there is none. C1 (U+0080-U+009F) is
// written 0xC2 0x80-0x9F.
std::size_t controlAt(std::string_view text, std::size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if ((c < 0x20 && c != '\t') || c == 0x7F)
        return 1;
    if (c == 0xC2 && at + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1]);
        return next >= 0x80 && next <= 0x9F ? 2 : 0;
    }
    return 0;
}

} // namespace

void dropControls(std::string& text) {
    std::size_t kept = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t n = controlAt(text, at)) {
            at += n;
            continue;
        }
        text[kept++] = text[at++];
    }
    text.resize(kept);
}

} // namespace hubora
