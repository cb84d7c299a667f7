#pragma once
// The virtual keys behind the page's media and volume controls.

#include "platform/desktop.h"

#include <cstdint>

namespace hubora {

struct KeyTaps {
    std::uint8_t virtualKey = 0;
    int taps = 0; // the page's volume step is two of the system's
};

KeyTaps keyTapsOf(MediaKey key);

} // namespace hubora
