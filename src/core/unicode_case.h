#pragma once
// Lower-case forms of Unicode text, for sorting and comparing names the way people read them.

#include <string>
#include <string_view>

namespace hubora {

// The simple (one-to-one) lower-case mapping of every character; ill-formed input is repaired
// first. Scripts without letter case pass through unchanged.
std::string unicodeLower(std::string_view text);

} // namespace hubora
