// Shortcut files come from any installer: the reader must stay inside any bytes it is given and
// hand back only text.
#include "apps/shell_link.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    const auto link = hubora::parseShellLink(raw);
    if (link && ((link->localBasePath && !hubora::isValidUtf8(*link->localBasePath)) ||
                 (link->relativePath && !hubora::isValidUtf8(*link->relativePath))))
        __builtin_trap();
    return 0;
}
