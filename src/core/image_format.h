#pragma once
// What kind of image some bytes are, told from the bytes themselves: a server's Content-Type
// or a file's name says what someone claims, the bytes say what a browser will make of them.

#include <optional>
#include <string_view>

namespace hubora {

enum class ImageFormat { Png, Ico, Svg, Gif, Jpeg, Webp, Bmp };

std::optional<ImageFormat> sniffImageFormat(std::string_view bytes);

// "image/png", "image/x-icon", "image/svg+xml", ...
std::string_view imageContentType(ImageFormat format);

} // namespace hubora
