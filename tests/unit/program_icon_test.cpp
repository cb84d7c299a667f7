#include "shell/program_icon.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

using Pixel = std::array<std::uint8_t, 4>;

TEST(ProgramIconTest, ChosenPixelsMatchTheirHandComputedValues) {
    const struct {
        int x, y;
        Pixel rgba;
    } cases[] = {
        {0, 0, {0, 0, 0, 0}},           // corner: outside the rounded square
        {63, 63, {0, 0, 0, 0}},         //
        {2, 32, {0, 0, 0, 0}},          // just outside the left edge
        {3, 32, {139, 153, 255, 255}},  // first pixel inside it
        {31, 31, {255, 255, 255, 255}}, // centre: the white sparkle
        {32, 32, {255, 255, 255, 255}}, //
        {10, 10, {132, 156, 255, 255}}, // gradient, upper-left end
        {53, 53, {170, 143, 255, 255}}, // gradient, lower-right end
        {4, 32, {139, 153, 255, 255}},  // t = 36/128
        {7, 7, {130, 156, 255, 165}},   // rounded corner, partly covered
        {32, 18, {221, 222, 255, 255}}, // sparkle arm, partly white
    };
    for (const auto& c : cases)
        EXPECT_EQ(programIconPixel(c.x, c.y), c.rgba) << c.x << "," << c.y;
}

TEST(ProgramIconTest, ImageIsSixtyFourSquareRowsFromTheTop) {
    const IconImage image = programIconImage();
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 64);
    ASSERT_EQ(image.rgba.size(), 64u * 64u * 4u);
    const auto at = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * 64 + x) * 4;
        return Pixel{image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
    };
    EXPECT_EQ(at(32, 18), programIconPixel(32, 18));
    EXPECT_EQ(at(7, 7), programIconPixel(7, 7));
    EXPECT_EQ(at(53, 53), programIconPixel(53, 53));
}

} // namespace
} // namespace hubora
