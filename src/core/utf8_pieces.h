#pragma once
// The piecewise form of toValidUtf8 (core/text.h), for callers that fill a buffer of their own.

#include <functional>
#include <string_view>

namespace hubora {

// What toValidUtf8 is made of, in order: runs of well-formed bytes and one U+FFFD for each
// maximal ill-formed subsequence.
void forEachValidUtf8Piece(std::string_view bytes,
                           const std::function<void(std::string_view)>& piece);

} // namespace hubora
