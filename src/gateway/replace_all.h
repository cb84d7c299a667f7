#pragma once
// Plain substring replacement, the one text operation every content scanner leans on.

#include <string>
#include <string_view>

namespace hubora {

// Every non-overlapping occurrence of `from`, left to right in one pass, becomes `to`.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

} // namespace hubora
