// PNG files that any reader accepts: signature, chunk lengths and CRCs, and pixels that inflate
// back to what was given.
#include "platform/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

namespace hubora {
namespace {

std::uint32_t be32(std::string_view s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

struct Chunk {
    std::string type;
    std::string data;
};

std::vector<Chunk> chunksOf(std::string_view png) {
    std::vector<Chunk> chunks;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = be32(png, at);
        const std::string_view covered = png.substr(at + 4, 4 + length);
        EXPECT_EQ(be32(png, at + 8 + length),
                  crc32(0, reinterpret_cast<const Bytef*>(covered.data()),
                        static_cast<uInt>(covered.size())));
        chunks.push_back({std::string(covered.substr(0, 4)), std::string(covered.substr(4))});
        at += 12 + length;
    }
    return chunks;
}

TEST(PngWriterTest, WritesRgbaPixelsThatInflateBack) {
    const std::vector<std::uint8_t> rgba = {255, 0, 0,   255, 0,  255, 0,  128, // row 0
                                            0,   0, 255, 0,   10, 20,  30, 40}; // row 1
    const std::string png = encodeRgbaPng(2, 2, rgba);
    ASSERT_TRUE(png.starts_with("\x89PNG\r\n\x1A\n"));
    const auto chunks = chunksOf(png);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[0].data, std::string("\0\0\0\x02\0\0\0\x02\x08\x06\0\0\0", 13));
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());

    std::string raw(2 * (1 + 8), '\0');
    uLongf rawSize = static_cast<uLongf>(raw.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                         reinterpret_cast<const Bytef*>(chunks[1].data.data()),
                         static_cast<uLong>(chunks[1].data.size())),
              Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    for (std::size_t row = 0; row < 2; ++row) {
        EXPECT_EQ(raw[row * 9], '\0');
        EXPECT_EQ(raw.substr(row * 9 + 1, 8),
                  std::string(reinterpret_cast<const char*>(rgba.data()) + row * 8, 8));
    }
}

TEST(PngWriterTest, RefusesPixelsThatDoNotMatchTheSize) {
    const std::vector<std::uint8_t> four(4, 0);
    EXPECT_EQ(encodeRgbaPng(0, 1, four), "");
    EXPECT_EQ(encodeRgbaPng(1, 0, four), "");
    EXPECT_EQ(encodeRgbaPng(2, 1, four), "");
    EXPECT_FALSE(encodeRgbaPng(1, 1, four).empty());
}

} // namespace
} // namespace hubora
