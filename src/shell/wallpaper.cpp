#include "shell/wallpaper.h"

#include "core/image_format.h"
#include "platform/file_ops.h"

#include <system_error>

namespace hubora {
namespace {

// Far above any real wallpaper (an 8K photograph is a few tens of MB), low enough that a file
// named by mistake cannot make the agent hold gigabytes.
constexpr std::uintmax_t kWallpaperCap = 64 * 1024 * 1024;

std::optional<std::string> readPicture(const std::filesystem::path& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kWallpaperCap)
        return std::nullopt;
    auto bytes = readWholeFile(path);
    if (!bytes || bytes->size() > kWallpaperCap)
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<Wallpaper> readWallpaper(Desktop& desktop) {
    const auto path = desktop.wallpaperPath();
    auto bytes = path ? readPicture(*path) : std::nullopt;
    const auto format = bytes ? sniffImageFormat(*bytes) : std::nullopt;
    if (!format)
        return std::nullopt;
    return Wallpaper{imageContentType(*format), std::move(*bytes)};
}

} // namespace hubora
