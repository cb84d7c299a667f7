#pragma once
// The addresses the content routes agree to fetch for the page.

#include "core/text.h"

#include <string_view>

namespace hubora {

inline bool isHttpAddress(std::string_view url) {
    return startsWith(url, "http://") || startsWith(url, "https://");
}

} // namespace hubora
