#pragma once
// The tray icon is drawn by a formula at start-up, so no image file ships with the agent: a
// rounded square with a diagonal blue-violet gradient and a white four-pointed sparkle.

#include "platform/tray_host.h"

#include <array>
#include <cstdint>

namespace hubora {

inline constexpr int kTrayIconSize = 64;

// The RGBA bytes of one pixel (column x, row y, both 0 to size - 1) of the icon drawn at `size`
// pixels square; the tray shows it at 64, the program's icon file carries other sizes.
std::array<std::uint8_t, 4> trayIconPixel(int x, int y, int size = kTrayIconSize);
TrayImage trayIconImage(int size = kTrayIconSize);

} // namespace hubora
