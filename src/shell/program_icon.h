#pragma once
// The program's icon is drawn by a formula when the agent is built, so no image file is kept in
// the sources: a rounded square with a diagonal blue-violet gradient and a white four-pointed
// sparkle.

#include "platform/tray_host.h"

#include <array>
#include <cstdint>
#include <vector>

namespace hubora {

inline constexpr int kIconDrawingGrid = 64;

struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows top to bottom, 4 bytes a pixel
};

// The RGBA bytes of one pixel (column x, row y, both 0 to size - 1) of the icon drawn at `size`
// pixels square. The drawing is defined on a 64-pixel grid; small sizes widen the sparkle's
// arms so that it stays a sparkle rather than a dot.
std::array<std::uint8_t, 4> programIconPixel(int x, int y, int size = kIconDrawingGrid);
IconImage programIconImage(int size = kIconDrawingGrid);
// The icon at the sizes notification areas pick from (16 to 64 px).
std::vector<TrayPicture> trayPictures();

} // namespace hubora
