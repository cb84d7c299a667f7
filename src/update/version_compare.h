#pragma once

#include <string_view>

namespace hubora {

// Whether `published` is a later dotted version than `current` (the running build's by
// default). Pieces are compared as numbers from the left, a missing piece counting as 0; a piece
// that is not an unsigned 32-bit decimal number (surrounding white space allowed) counts as 0.
bool isNewerVersion(std::string_view published);
bool isNewerVersion(std::string_view published, std::string_view current);

} // namespace hubora
