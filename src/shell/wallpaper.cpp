#include "shell/wallpaper_route.h"

#include "core/image_format.h"
#include "platform/file_ops.h"
#include "server/answer.h"

#include <system_error>

namespace hubora {
namespace {

// Far above any real wallpaper (an 8K photograph is a few tens of MB), low enough that a file
// named by mistake cannot make the agent hold gigabytes.
constexpr std::uintmax_t kWallpaperCap = 64 * 1024 * 1024;

// The wallpaper is changed from the system's settings, so the browser must ask again.
constexpr std::string_view kWallpaperCacheControl = "no-cache";

std::optional<std::string> readWallpaper(const std::filesystem::path& path) {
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

Answer handleWallpaper(ApiRequest&, Agent& agent) {
    const auto path = agent.desktop.wallpaperPath();
    auto bytes = path ? readWallpaper(*path) : std::nullopt;
    const auto format = bytes ? sniffImageFormat(*bytes) : std::nullopt;
    if (!format)
        return jsonAnswer(status::kNotFound, R"({"error":"wallpaper"})");
    return imageAnswer(imageContentType(*format), kWallpaperCacheControl, std::move(*bytes));
}

} // namespace hubora
