#pragma once

#include <string>
#include <string_view>

namespace hubora {

// Percent-encoding for a value placed in a URL: ASCII letters, digits and "-._~" stay, every
// other byte becomes %XX with upper-case hex digits.
std::string encodeComponent(std::string_view text);

} // namespace hubora
