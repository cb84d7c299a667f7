#pragma once
// The icon the system associates with a file, as PNG bytes.

#include <optional>
#include <string>
#include <string_view>

namespace hubora {

// Nothing when the system has no icon for it. Windows asks the shell for the associated icon
// and encodes its 32-bit pixels; elsewhere there is no such facility and nothing is returned.
std::optional<std::string> extractAssociatedIconPng(std::string_view path);

} // namespace hubora
