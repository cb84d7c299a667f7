#pragma once
// Writing and reading standard base64 (RFC 4648 alphabet, with padding), strictly: a text that a
// careful encoder would not have written is refused, so one value has exactly one spelling.

#include <optional>
#include <string>
#include <string_view>

namespace hubora {

// Standard base64 with padding.
std::string base64Encode(std::string_view bytes);

// The bytes of `text`, or nothing when it holds a character outside the alphabet, white space,
// a length that is not a multiple of four, misplaced padding or stray bits in the last group.
std::optional<std::string> base64Decode(std::string_view text);

} // namespace hubora
