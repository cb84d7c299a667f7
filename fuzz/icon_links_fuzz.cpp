// The icon declaration scan, the address resolution and the image sniffing over arbitrary
// pages: the first line is taken as the page's address, the rest as the page.
#include "core/image_format.h"
#include "gateway/icon_links.h"
#include "gateway/web_address.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = raw.find('\n');
    const std::string_view base = raw.substr(0, newline);
    const std::string_view page = newline == std::string_view::npos ? "" : raw.substr(newline + 1);
    if (const auto icon = hubora::declaredIcon(page)) {
        const auto resolved = hubora::resolveAddress(base, *icon);
        if (resolved && !hubora::isHttpAddress(*resolved))
            __builtin_trap();
    }
    hubora::resolveAddress(base, page);
    hubora::originOf(raw);
    hubora::sniffImageFormat(raw);
    return 0;
}
