#pragma once
// The start page's built files, compiled into the executable and sorted by name (byte order).

#include <span>
#include <string_view>

namespace hubora {

struct Asset {
    std::string_view name; // relative, "/" separators, no leading "/"
    std::string_view bytes;
};

// The table generated from the web build.
std::span<const Asset> assetTable();

} // namespace hubora
