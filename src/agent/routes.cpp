#include "agent/routes.h"

#include "apps/apps_routes.h"
#include "control/control_routes.h"
#include "core/text.h"
#include "gateway/gateway_routes.h"
#include "platform/agent_log.h"
#include "server/origin_policy.h"
#include "settings/background_routes.h"
#include "settings/settings_routes.h"
#include "shell/shell_routes.h"
#include "telemetry/telemetry_routes.h"
#include "update/update_routes.h"
#include "usage/usage_routes.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace hubora {
namespace {

using Handler = Answer (*)(ApiRequest&, Agent&);

enum class Match { Exact, Prefix };

// What a browser may take a route's answers for besides what the page's code fetches. Images are
// named by content the page shows and by other sites, so only routes that merely serve a
// picture may answer one; every other route refuses it as it refuses a foreign page.
enum class Loads { FetchOnly, Images };

struct Route {
    std::string_view path;
    Match match;
    bool loopbackOnly;
    Handler handler;
    // For prefix routes: the allowed remainders; anything else is 404 {"error":"category"}.
    std::span<const std::string_view> categories = {};
    Loads loads = Loads::FetchOnly;
};

// A feature's handler, called with that feature's part of the agent.
template <auto handler, auto part> Answer via(ApiRequest& req, Agent& agent) {
    return handler(req, agent.*part);
}

constexpr std::string_view kNaverCategories[] = {"news", "blog",        "webkr", "image", "shop",
                                                 "kin",  "cafearticle", "encyc", "local", "errata"};
constexpr std::string_view kKakaoCategories[] = {"web", "image", "blog", "vclip", "cafe", "book"};

constexpr Route kRoutes[] = {
    {"/v1/data", Match::Exact, true, via<handleData, &Agent::settings>},
    {"/v1/background",
     Match::Exact,
     true,
     via<handleBackground, &Agent::settings>,
     {},
     Loads::Images},
    {"/v1/apps", Match::Exact, false, via<handleApps, &Agent::apps>},
    {"/v1/appicon", Match::Exact, false, via<handleAppIcon, &Agent::apps>, {}, Loads::Images},
    {"/v1/browse", Match::Exact, true, via<handleBrowse, &Agent::apps>},
    {"/v1/launch", Match::Exact, true, via<handleLaunch, &Agent::apps>},
    {"/v1/agent", Match::Exact, true, via<handleAgent, &Agent::shell>},
    {"/v1/tray", Match::Exact, true, via<handleTray, &Agent::shell>},
    {"/v1/autostart", Match::Exact, true, via<handleAutostart, &Agent::shell>},
    {"/v1/quit", Match::Exact, true, via<handleQuit, &Agent::shell>},
    {"/v1/update/check", Match::Exact, true, via<handleUpdateCheck, &Agent::update>},
    {"/v1/update/run", Match::Exact, true, via<handleUpdateRun, &Agent::update>},
    {"/v1/processes", Match::Exact, true, via<handleProcesses, &Agent::telemetry>},
    {"/v1/kill", Match::Exact, true, via<handleKill, &Agent::telemetry>},
    {"/v1/clean/scan", Match::Exact, true, via<handleCleanScan, &Agent::control>},
    {"/v1/clean/run", Match::Exact, true, via<handleCleanRun, &Agent::control>},
    {"/v1/media", Match::Exact, true, via<handleSystemCommand, &Agent::control>},
    {"/v1/volume", Match::Exact, true, via<handleSystemCommand, &Agent::control>},
    {"/v1/power", Match::Exact, true, via<handleSystemCommand, &Agent::control>},
    {"/v1/open", Match::Exact, true, via<handleOpen, &Agent::control>},
    {"/v1/usage", Match::Exact, true, via<handleUsage, &Agent::usage>},
    {"/v1/startup", Match::Exact, true, via<handleStartup, &Agent::control>},
    {"/v1/startup/toggle", Match::Exact, true, via<handleStartupToggle, &Agent::control>},
    {"/v1/recent", Match::Exact, true, via<handleRecent, &Agent::apps>},
    {"/v1/naver/", Match::Prefix, false, via<handleNaver, &Agent::gateway>, kNaverCategories},
    {"/v1/speedtest", Match::Exact, false, via<handleSpeedTest, &Agent::gateway>},
    {"/v1/github", Match::Exact, false, via<handleGithub, &Agent::gateway>},
    {"/v1/ics", Match::Exact, false, via<handleIcs, &Agent::gateway>},
    {"/v1/kakao/", Match::Prefix, false, via<handleKakao, &Agent::gateway>, kKakaoCategories},
    {"/v1/gemini", Match::Exact, false, via<handleGemini, &Agent::gateway>},
    {"/v1/wiki", Match::Exact, false, via<handleWiki, &Agent::gateway>},
    {"/v1/suggest", Match::Exact, false, via<handleSuggest, &Agent::gateway>},
    {"/v1/rss", Match::Exact, false, via<handleRss, &Agent::gateway>},
    {"/v1/ogimage", Match::Exact, false, via<handleOgImage, &Agent::gateway>},
    {"/v1/quotes", Match::Exact, false, via<handleQuotes, &Agent::gateway>},
    {"/v1/search", Match::Exact, false, via<handleSearch, &Agent::gateway>},
    {"/v1/weather", Match::Exact, false, via<handleWeather, &Agent::gateway>},
    {"/v1/geocode", Match::Exact, false, via<handleGeocode, &Agent::gateway>},
    {"/v1/favicon", Match::Exact, false, via<handleFavicon, &Agent::gateway>, {}, Loads::Images},
    {"/v1/wallpaper", Match::Exact, true, via<handleWallpaper, &Agent::shell>, {}, Loads::Images},
};

bool matches(const Route& r, std::string_view path) {
    return r.match == Match::Exact ? path == r.path : path.starts_with(r.path);
}

bool refusesLoad(const Route& r, const RequestHead& head) {
    return destinationOf(head) == Destination::Image && r.loads != Loads::Images;
}

} // namespace

Answer dispatch(ApiRequest& req, Agent& agent) {
    const std::string_view path = req.path();
    const auto route = std::find_if(std::begin(kRoutes), std::end(kRoutes),
                                    [&](const Route& r) { return matches(r, path); });
    if (route == std::end(kRoutes))
        return jsonAnswer(status::kNotFound, R"({"error":"not found"})");
    if (refusesLoad(*route, req.head()))
        return refusal(status::kForbidden, R"({"error":"origin"})");
    if (route->match == Match::Prefix) {
        const std::string_view rest = path.substr(route->path.size());
        if (std::find(route->categories.begin(), route->categories.end(), rest) ==
            route->categories.end())
            return jsonAnswer(status::kNotFound, R"({"error":"category"})");
    }
    if (route->loopbackOnly && !req.isLoopbackPeer())
        return jsonAnswer(status::kForbidden, R"({"error":"remote"})");
    // The table's path, never the request's: what follows a prefix can be the page's own text.
    const LogRouteScope named(route->path);
    return route->handler(req, agent);
}

} // namespace hubora
