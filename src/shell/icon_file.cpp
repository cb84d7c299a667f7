#include "shell/icon_file.h"

#include "platform/png_writer.h"
#include "shell/program_icon.h"

#include <cstdint>

namespace hubora {
namespace {

constexpr std::size_t kDirectoryBytes = 6;
constexpr std::size_t kEntryBytes = 16;
constexpr std::uint32_t kBitmapHeaderBytes = 40;
constexpr int kPngFrom = 256;

void putU16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void putU32(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((v >> shift) & 0xFF);
}

// A bitmap entry: the header with the doubled height of colour plus mask, BGRA rows from the
// bottom, then a mask of zeros (the alpha channel decides).
std::string bitmapEntry(const IconImage& image) {
    const auto w = static_cast<std::uint32_t>(image.width);
    const auto h = static_cast<std::uint32_t>(image.height);
    const std::uint32_t maskRow = (w + 31) / 32 * 4;
    std::string out;
    putU32(out, kBitmapHeaderBytes);
    putU32(out, w);
    putU32(out, h * 2);
    putU16(out, 1);  // planes
    putU16(out, 32); // bits a pixel
    putU32(out, 0);  // no compression
    putU32(out, w * h * 4 + maskRow * h);
    for (int i = 0; i < 4; ++i)
        putU32(out, 0); // resolution and palette: unused
    for (std::uint32_t row = h; row-- > 0;)
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::size_t at = (static_cast<std::size_t>(row) * w + x) * 4;
            out += static_cast<char>(image.rgba[at + 2]);
            out += static_cast<char>(image.rgba[at + 1]);
            out += static_cast<char>(image.rgba[at]);
            out += static_cast<char>(image.rgba[at + 3]);
        }
    out.append(static_cast<std::size_t>(maskRow) * h, '\0');
    return out;
}

std::string entryData(const IconImage& image) {
    if (image.width >= kPngFrom)
        return encodeRgbaPng(static_cast<std::uint32_t>(image.width),
                             static_cast<std::uint32_t>(image.height), image.rgba);
    return bitmapEntry(image);
}

// An .ico holding each image: 32-bit bitmaps for the small sizes, which every reader knows, and
// PNG for 256 px, as the format allows and the shell expects there. Images are square.
std::string iconFile(const std::vector<IconImage>& images) {
    std::vector<std::string> data;
    for (const IconImage& image : images)
        data.push_back(entryData(image));
    std::string out;
    putU16(out, 0); // reserved
    putU16(out, 1); // an icon, not a cursor
    putU16(out, static_cast<std::uint16_t>(images.size()));
    auto offset = static_cast<std::uint32_t>(kDirectoryBytes + kEntryBytes * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // 256 px is written as 0: the field is one byte.
        out += static_cast<char>(images[i].width & 0xFF);
        out += static_cast<char>(images[i].height & 0xFF);
        out += '\0'; // no palette
        out += '\0'; // reserved
        putU16(out, 1);
        putU16(out, 32);
        putU32(out, static_cast<std::uint32_t>(data[i].size()));
        putU32(out, offset);
        offset += static_cast<std::uint32_t>(data[i].size());
    }
    for (const std::string& d : data)
        out += d;
    return out;
}

} // namespace

std::string programIconFile() {
    std::vector<IconImage> images;
    for (const int size : kProgramIconSizes)
        images.push_back(programIconImage(size));
    return iconFile(images);
}

} // namespace hubora
