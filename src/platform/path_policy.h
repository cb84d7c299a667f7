#pragma once
// Paths the page names that the agent never touches on this platform.

#include <string_view>

namespace hubora {

// Network shares and device names on Windows (see isWindowsNetworkOrDevicePath); on POSIX every
// such spelling is an ordinary local path.
bool isNetworkOrDevicePath(std::string_view path);

} // namespace hubora
