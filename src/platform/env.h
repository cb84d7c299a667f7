#pragma once
// Process environment. Values that are not valid text count as unset.

#include <optional>
#include <string>
#include <string_view>

namespace hubora {

std::optional<std::string> getEnv(std::string_view name);

// Full path of the running executable, as the system reports it.
std::optional<std::string> executablePath();

} // namespace hubora
