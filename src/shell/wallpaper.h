#pragma once
// The desktop wallpaper as the page's background.

#include "platform/desktop.h"

#include <optional>
#include <string>
#include <string_view>

namespace hubora {

struct Wallpaper {
    std::string_view contentType; // as its bytes show
    std::string bytes;
};

// The wallpaper's picture, when there is one that can be shown: a file that can be read, no
// larger than 64 MiB, whose bytes are a picture of a known kind.
std::optional<Wallpaper> readWallpaper(Desktop& desktop);

} // namespace hubora
