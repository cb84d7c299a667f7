#pragma once
// Paths the page names that the agent never touches on this platform.

#include <string_view>

namespace hubora {

// Network shares and device names on Windows (see isWindowsNetworkOrDevicePath); on POSIX every
// such spelling is an ordinary local path.
bool isNetworkOrDevicePath(std::string_view path);

// Whether a path the page names may be touched at all: no control character (a NUL ends the
// path early wherever the system reads it, so the file reached would not be the one checked)
// and no network or device form.
bool isUsablePath(std::string_view path);

} // namespace hubora
