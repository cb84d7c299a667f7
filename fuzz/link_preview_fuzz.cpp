// The og:image scan and the Naver rewriting over arbitrary pages and addresses.
#include "core/text.h"
#include "gateway/link_preview.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    const std::string image = hubora::findOgImage(raw);
    if (!image.empty() && !image.starts_with("http"))
        __builtin_trap();
    hubora::previewFetchUrl(raw);
    hubora::findOgImage(hubora::toValidUtf8(raw));
    return 0;
}
