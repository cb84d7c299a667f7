#include "settings/background_routes.h"

#include "core/image_format.h"
#include "platform/file_ops.h"
#include "platform/files.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace hubora {
namespace {

constexpr std::string_view kFileName = "background";
// What every browser shows as a page's background, and nothing that can carry script (SVG).
constexpr ImageFormat kTaken[] = {ImageFormat::Png, ImageFormat::Jpeg, ImageFormat::Webp};

std::optional<ImageFormat> takenFormat(std::string_view bytes) {
    const auto format = sniffImageFormat(bytes);
    if (!format || std::find(std::begin(kTaken), std::end(kTaken), *format) == std::end(kTaken))
        return std::nullopt;
    return format;
}

// An empty body removes the picture; anything else must be a whole picture of a taken kind,
// which replaces the old one in one step, so no crash leaves half a picture behind.
Answer store(ApiRequest& req, SettingsContext& settings) {
    const Body body = req.readBinaryBody();
    if (body.refused)
        return outcomeAnswer(false);
    const std::filesystem::path file = settings.dataDir.file(kFileName);
    std::lock_guard lock(settings.backgroundMutex);
    if (body.bytes.view().empty()) {
        std::error_code ec;
        return outcomeAnswer(!std::filesystem::exists(file, ec) || deleteFileEntry(file));
    }
    if (!takenFormat(body.bytes.view()))
        return outcomeAnswer(false);
    return outcomeAnswer(writeFileAtomically(file, body.bytes.view()));
}

} // namespace

Answer handleBackground(ApiRequest& req, SettingsContext& settings) {
    if (req.isPost())
        return store(req, settings);
    std::optional<std::string> bytes;
    {
        std::lock_guard lock(settings.backgroundMutex);
        bytes = readWholeFile(settings.dataDir.file(kFileName));
    }
    const auto format = bytes ? takenFormat(*bytes) : std::nullopt;
    if (!format)
        return jsonAnswer(status::kNotFound, R"({"error":"background"})");
    // The user replaces it from the page at any time, so the browser must ask again.
    return imageAnswer(imageContentType(*format), "no-cache", std::move(*bytes));
}

} // namespace hubora
