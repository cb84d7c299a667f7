#pragma once

#include <cstddef>
#include <string_view>

namespace hubora {

// Whether the text is exactly one well-formed JSON value, nested at most `maxDepth` deep, with
// nothing after it. Nothing is built: the check streams over the text.
bool isSingleJsonValue(std::string_view text, std::size_t maxDepth);

} // namespace hubora
