#include "shell/program_icon.h"

#include <algorithm>
#include <cmath>

namespace hubora {
namespace {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Signed distance to the edge of a square reaching 29 px from the centre with corners rounded
// at a radius of 15: negative inside.
float edgeDistance(float px, float py) {
    const float qx = std::fabs(px) - 14.0f;
    const float qy = std::fabs(py) - 14.0f;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - 15.0f;
}

// One arm pair of the sparkle, with half-widths w and h.
float sparkle(float px, float py, float w, float h) {
    return clamp01(1.0f - 6.0f * (std::pow(std::fabs(px) / w, 0.6f) +
                                  std::pow(std::fabs(py) / h, 0.6f) - 1.0f));
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

} // namespace

std::array<std::uint8_t, 4> programIconPixel(int x, int y, int size) {
    // The drawing is defined on a 64-pixel grid; another size samples the same shape, with the
    // edge's soft pixel one pixel of that size wide.
    const float scale = static_cast<float>(kIconDrawingGrid) / static_cast<float>(size);
    const float gx = (static_cast<float>(x) + 0.5f) * scale;
    const float gy = (static_cast<float>(y) + 0.5f) * scale;
    const float px = gx - 32.0f;
    const float py = gy - 32.0f;
    const float a = clamp01(0.5f - edgeDistance(px, py) / scale);
    if (a == 0.0f)
        return {0, 0, 0, 0};
    const float t = std::min(1.0f, (gx - 0.5f * scale + gy - 0.5f * scale) / 128.0f);
    float r = 124.0f + 56.0f * t;
    float g = 159.0f - 19.0f * t;
    // Arms narrower or shorter than these many pixels of the size drawn blur into a dot.
    const float w = std::max(5.5f, 2.0f * scale);
    const float h = std::max(19.0f, 6.5f * scale);
    const float m = std::max(sparkle(px, py, w, h), sparkle(px, py, h, w));
    if (m > 0.0f) {
        r += (255.0f - r) * m;
        g += (255.0f - g) * m;
    }
    return {toByte(r), toByte(g), 255, toByte(255.0f * a)};
}

IconImage programIconImage(int size) {
    IconImage image{size, size, {}};
    image.rgba.reserve(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const auto pixel = programIconPixel(x, y, size);
            image.rgba.insert(image.rgba.end(), pixel.begin(), pixel.end());
        }
    return image;
}

std::vector<TrayPicture> trayPictures() {
    std::vector<TrayPicture> pictures;
    for (const int size : {16, 22, 24, 32, 48, 64})
        pictures.push_back({size, programIconImage(size).rgba});
    return pictures;
}

} // namespace hubora
