// The shell-link reader over arbitrary files: it must stay inside the bytes and hand back text.
#include "apps/shell_link.h"
#include "core/text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto link = hubora::parseShellLink(bytes);
    if (!link)
        return 0;
    for (const auto& text : {link->localBasePath, link->relativePath})
        if (text && !hubora::isValidUtf8(*text))
            __builtin_trap();
    return 0;
}
