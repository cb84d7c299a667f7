#include "platform/png_writer.h"

#include <zlib.h>

#include <string_view>

namespace hubora {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourTypeRgba = 6;
constexpr std::uint8_t kFilterNone = 0;

void putU32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((v >> shift) & 0xFF);
}

void putChunk(std::string& out, std::string_view type, std::string_view data) {
    putU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out += type;
    out += data;
    const auto* covered = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    putU32(out, static_cast<std::uint32_t>(
                    crc32(0, covered, static_cast<uInt>(type.size() + data.size()))));
}

} // namespace

std::string encodeRgbaPng(std::uint32_t width, std::uint32_t height,
                          std::span<const std::uint8_t> rgba) {
    const std::uint64_t rowBytes = std::uint64_t{width} * 4;
    if (width == 0 || height == 0 || rgba.size() != rowBytes * height || rgba.size() > (1u << 28))
        return {};
    // Every row starts with its filter type.
    std::string raw;
    raw.reserve((rowBytes + 1) * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        raw += static_cast<char>(kFilterNone);
        raw.append(reinterpret_cast<const char*>(rgba.data() + y * rowBytes), rowBytes);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::string header;
    putU32(header, width);
    putU32(header, height);
    header += static_cast<char>(kBitDepth);
    header += static_cast<char>(kColourTypeRgba);
    header += std::string(3, '\0'); // deflate, adaptive filtering, no interlace

    std::string png(kSignature);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});
    return png;
}

} // namespace hubora
