#pragma once
// PNG files from 32-bit pixels, compressed with zlib.

#include <cstdint>
#include <span>
#include <string>

namespace hubora {

// Rows top to bottom, 4 bytes a pixel in the order red, green, blue, alpha (not premultiplied).
// Empty text when the size does not match the pixels or compression fails.
std::string encodeRgbaPng(std::uint32_t width, std::uint32_t height,
                          std::span<const std::uint8_t> rgba);

} // namespace hubora
