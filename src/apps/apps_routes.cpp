#include "apps/apps_routes.h"

#include "apps/app_catalog.h"
#include "apps/browse.h"
#include "apps/desktop_catalog.h"
#include "apps/launch.h"
#include "core/image_format.h"
#include "core/paths.h"
#include "core/text.h"
#include "platform/file_ops.h"
#include "platform/path_policy.h"

namespace hubora {
namespace {

// As long as the PNG icons are kept.
constexpr std::string_view kAppIconCacheControl = "max-age=86400";

std::vector<RecentUse> recentUses(const FreedesktopPlaces& places) {
    if (places.recentlyUsed.empty())
        return {};
    const auto xbel = readWholeFile(places.recentlyUsed);
    return xbel ? parseRecentlyUsed(*xbel) : std::vector<RecentUse>{};
}

} // namespace

Answer handleApps(ApiRequest&, AppsContext& apps) {
    std::string body = apps.programs.catalog.body(
        [&] { return catalogJson(buildCatalog(apps.registry, apps.sources)); });
    return jsonAnswer(status::kOk, std::move(body));
}

Answer handleAppIcon(ApiRequest& req, AppsContext& apps) {
    const std::string path = req.param("path").value_or("");
    // A missing file is not remembered: it may be there on the next request.
    const auto extract = [&](const std::string& file) {
        if (auto image = applicationIconImage(apps.sources.freedesktopPlaces(), pathFromUtf8(file)))
            return image;
        return apps.sources.associatedIconPng(file);
    };
    auto image = isUsablePath(path) && existsAt(pathFromUtf8(path))
                     ? apps.programs.icons.icon(path, extract)
                     : std::nullopt;
    if (!image)
        return jsonAnswer(status::kNotFound, R"({"error":"icon"})");
    // Theme icons may be SVG, which goes out with the headers that keep it a mere picture.
    if (sniffImageFormat(*image) == ImageFormat::Svg)
        return imageAnswer(imageContentType(ImageFormat::Svg), kAppIconCacheControl,
                           std::move(*image));
    return pngAnswer(std::move(*image));
}

Answer handleLaunch(ApiRequest& req, AppsContext& apps) {
    switch (launchPath(apps.launcher, apps.desktop, apps.sources.freedesktopPlaces(),
                       req.param("path").value_or(""))) {
    case LaunchOutcome::BadPath:
        return jsonAnswer(status::kBadRequest, R"({"error":"path"})");
    case LaunchOutcome::Started:
        return jsonAnswer(status::kOk, R"({"ok":true})");
    case LaunchOutcome::Failed:
        break;
    }
    return jsonAnswer(status::kError, R"({"ok":false})");
}

Answer handleBrowse(ApiRequest& req, AppsContext& apps) {
    const std::string dir = req.param("dir").value_or("");
    if (trim(dir).empty())
        return jsonAnswer(status::kOk, browseRootsJson(apps.sources.folderVariable("USERPROFILE")));
    else
        return jsonAnswer(status::kOk, browseFolderJson(dir));
}

Answer handleRecent(ApiRequest& req, AppsContext& apps) {
    return jsonAnswer(status::kOk, recentFilesJson(apps.sources.folderVariable("USERPROFILE"),
                                                   recentLimit(req.param("limit")),
                                                   recentUses(apps.sources.freedesktopPlaces())));
}

} // namespace hubora
