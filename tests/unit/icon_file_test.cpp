#include "shell/icon_file.h"
#include "shell/program_icon.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace hubora {
namespace {

std::uint32_t readU(const std::string& data, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(data[at + static_cast<std::size_t>(i)]);
    return v;
}

TEST(ProgramIconTest, EverySizeIsTheTrayDrawing) {
    for (const int size : kProgramIconSizes) {
        const IconImage image = programIconImage(size);
        ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(size) * size * 4) << size;
        const auto pixel = [&](int x, int y) {
            const std::size_t i = (static_cast<std::size_t>(y) * size + x) * 4;
            return std::array{image.rgba[i], image.rgba[i + 1], image.rgba[i + 2],
                              image.rgba[i + 3]};
        };
        EXPECT_EQ(pixel(0, 0)[3], 0) << size; // rounded-off corner
        EXPECT_EQ(pixel(size / 2, size / 2), (std::array<std::uint8_t, 4>{255, 255, 255, 255}))
            << size;                                          // the sparkle's centre
        EXPECT_EQ(pixel(size / 8, size / 2)[2], 255) << size; // the blue square
        EXPECT_EQ(pixel(size / 8, size / 2)[3], 255) << size;
    }
    EXPECT_EQ(programIconImage(kIconDrawingGrid).rgba, programIconImage().rgba);
}

TEST(ProgramIconTest, IconFileHoldsBitmapsAndAPngAtTheirOffsets) {
    const std::string file = programIconFile();
    ASSERT_GE(file.size(), 6u);
    EXPECT_EQ(readU(file, 0, 2), 0u);
    EXPECT_EQ(readU(file, 2, 2), 1u);
    ASSERT_EQ(readU(file, 4, 2), kProgramIconSizes.size());
    std::size_t expectedOffset = 6 + 16 * kProgramIconSizes.size();
    for (std::size_t i = 0; i < kProgramIconSizes.size(); ++i) {
        const int size = kProgramIconSizes[i];
        const std::size_t entry = 6 + 16 * i;
        EXPECT_EQ(readU(file, entry, 1), static_cast<std::uint32_t>(size % 256)) << size;
        EXPECT_EQ(readU(file, entry + 6, 2), 32u) << size;
        const std::uint32_t bytes = readU(file, entry + 8, 4);
        const std::uint32_t offset = readU(file, entry + 12, 4);
        ASSERT_EQ(offset, expectedOffset) << size;
        ASSERT_LE(offset + bytes, file.size()) << size;
        expectedOffset += bytes;
        if (size == 256) {
            EXPECT_EQ(file.substr(offset, 8), "\x89PNG\r\n\x1A\n");
            continue;
        }
        EXPECT_EQ(readU(file, offset, 4), 40u) << size;           // header size
        EXPECT_EQ(readU(file, offset + 8, 4), 2u * size) << size; // colour and mask
        EXPECT_EQ(bytes, 40u + size * size * 4 + (size + 31) / 32 * 4 * size) << size;
        // The first stored row is the bottom one, in blue-green-red-alpha order.
        const auto want = programIconPixel(size / 2, size - 1 - size / 4, size);
        const std::size_t at =
            offset + 40 + (static_cast<std::size_t>(size) / 4 * size + size / 2) * 4;
        EXPECT_EQ(readU(file, at, 4), static_cast<std::uint32_t>(want[2] | want[1] << 8 |
                                                                 want[0] << 16 | want[3] << 24))
            << size;
    }
    EXPECT_EQ(expectedOffset, file.size());
}

} // namespace
} // namespace hubora
