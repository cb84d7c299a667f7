#include "server/routes.h"

#include "apps/apps_routes.h"
#include "control/control_routes.h"
#include "core/data_route.h"
#include "core/text.h"
#include "gateway/gateway_routes.h"
#include "shell/shell_routes.h"
#include "telemetry/telemetry_routes.h"
#include "update/update_routes.h"
#include "usage/usage_routes.h"

#include <algorithm>

namespace hubora {
namespace {

constexpr std::string_view kNaverCategories[] = {"news",  "blog", "webkr",       "image", "shop",
                                                 "kin",   "cafearticle", "encyc", "local",
                                                 "errata"};
constexpr std::string_view kKakaoCategories[] = {"web", "image", "blog", "vclip", "cafe", "book"};

constexpr Route kRoutes[] = {
    {"/v1/data", Match::Exact, true, handleData},
    {"/v1/apps", Match::Exact, false, handleApps},
    {"/v1/appicon", Match::Exact, false, handleAppIcon},
    {"/v1/browse", Match::Exact, true, handleBrowse},
    {"/v1/launch", Match::Exact, true, handleLaunch},
    {"/v1/agent", Match::Exact, true, handleAgent},
    {"/v1/tray", Match::Exact, true, handleTray},
    {"/v1/autostart", Match::Exact, true, handleAutostart},
    {"/v1/quit", Match::Exact, true, handleQuit},
    {"/v1/update/check", Match::Exact, true, handleUpdateCheck},
    {"/v1/update/run", Match::Exact, true, handleUpdateRun},
    {"/v1/processes", Match::Exact, true, handleProcesses},
    {"/v1/kill", Match::Exact, true, handleKill},
    {"/v1/clean/scan", Match::Exact, true, handleCleanScan},
    {"/v1/clean/run", Match::Exact, true, handleCleanRun},
    {"/v1/media", Match::Exact, true, handleSystemCommand},
    {"/v1/volume", Match::Exact, true, handleSystemCommand},
    {"/v1/power", Match::Exact, true, handleSystemCommand},
    {"/v1/open", Match::Exact, true, handleOpen},
    {"/v1/usage", Match::Exact, true, handleUsage},
    {"/v1/startup", Match::Exact, true, handleStartup},
    {"/v1/startup/toggle", Match::Exact, true, handleStartupToggle},
    {"/v1/recent", Match::Exact, true, handleRecent},
    {"/v1/naver/", Match::Prefix, false, &handleNaver, kNaverCategories},
    {"/v1/speedtest", Match::Exact, false, &handleSpeedTest},
    {"/v1/github", Match::Exact, false, &handleGithub},
    {"/v1/ics", Match::Exact, false, &handleIcs},
    {"/v1/kakao/", Match::Prefix, false, &handleKakao, kKakaoCategories},
    {"/v1/gemini", Match::Exact, false, &handleGemini},
    {"/v1/wiki", Match::Exact, false, &handleWiki},
    {"/v1/suggest", Match::Exact, false, &handleSuggest},
    {"/v1/rss", Match::Exact, false, &handleRss},
    {"/v1/ogimage", Match::Exact, false, &handleOgImage},
    {"/v1/quotes", Match::Exact, false, &handleQuotes},
    {"/v1/search", Match::Exact, false, &handleSearch},
    {"/v1/weather", Match::Exact, false, &handleWeather},
    {"/v1/geocode", Match::Exact, false, &handleGeocode},
    {"/v1/favicon", Match::Exact, false, &handleFavicon},
    {"/v1/wallpaper", Match::Exact, true, &handleWallpaper},
};

bool matches(const Route& r, std::string_view path) {
    return r.match == Match::Exact ? path == r.path : startsWith(path, r.path);
}

} // namespace

Answer dispatch(ApiRequest& req, Agent& agent) {
    const std::string_view path = req.path();
    const auto route =
        std::find_if(std::begin(kRoutes), std::end(kRoutes), [&](const Route& r) {
            return matches(r, path);
        });
    if (route != std::end(kRoutes) && route->match == Match::Prefix) {
        const std::string_view rest = path.substr(route->path.size());
        if (std::find(route->categories.begin(), route->categories.end(), rest) ==
            route->categories.end())
            return jsonAnswer(status::kNotFound, R"({"error":"category"})");
    }
    if (route == std::end(kRoutes))
        return jsonAnswer(status::kNotFound, R"({"error":"not found"})");
    if (route->loopbackOnly && !req.isLoopbackPeer())
        return jsonAnswer(status::kForbidden, R"({"error":"remote"})");
    return route->handler(req, agent);
}

} // namespace hubora
