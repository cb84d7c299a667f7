#pragma once
// The desktop's opener for files, folders and addresses, found on PATH.

#include <string_view>

namespace hubora {

inline constexpr std::string_view kOpener = "xdg-open";

} // namespace hubora
