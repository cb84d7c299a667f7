// The usage file loader: what it accepts must come back unchanged through a save and a load.
#include "usage/usage_store.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto table = hubora::parseUsageTable(text);
    if (!table)
        return 0;
    const auto again = hubora::parseUsageTable(hubora::renderUsageTable(*table));
    if (!again || *again != *table)
        __builtin_trap();
    return 0;
}
