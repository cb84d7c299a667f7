// The settings document check: whatever it accepts, a JSON parser must accept, and the other
// way round as long as the nesting stays within the limit. The one difference is kept on
// purpose: the parser takes a NUL byte for the end of the text and ignores all after it, the
// check refuses it like any other byte that is not JSON.
#include "core/json_check.h"
#include "settings/settings_routes.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool checked = hubora::isSingleJsonValue(text, hubora::kDataDocumentDepth);
    const bool unlimited = hubora::isSingleJsonValue(text, size + 1);
    if (checked && !unlimited)
        __builtin_trap();
    if (unlimited != (nlohmann::json::accept(text) && text.find('\0') == std::string_view::npos))
        __builtin_trap();
    return 0;
}
