#include "gateway/gateway_routes.h"

#include "gateway/calendar_fetch.h"
#include "gateway/contributions_fetch.h"
#include "gateway/feed_fetch.h"
#include "gateway/gemini.h"
#include "gateway/place_search.h"
#include "gateway/quotes.h"
#include "gateway/relay.h"
#include "gateway/search_relays.h"
#include "gateway/site_icon_fetch.h"
#include "gateway/speed_test.h"
#include "gateway/suggest.h"
#include "gateway/symbol_search.h"
#include "gateway/weather_fetch.h"
#include "gateway/wiki.h"

namespace hubora {
namespace {

// Browsers may keep a site's icon as long as the agent does.
constexpr std::string_view kIconCacheControl = "max-age=86400";

// The search API's answer to `request`, or 400 `missing` when the page left out the query or a
// credential.
Answer relaySearch(Agent& agent, std::optional<OutboundRequest> request, AnswerBody missing) {
    if (!request)
        return jsonAnswer(status::kBadRequest, std::move(missing));
    auto result = agent.gateway.http.send(*request);
    return relayUpstream(result);
}

std::string param(const ApiRequest& req, std::string_view name) {
    return req.param(name).value_or("");
}

} // namespace

Answer handleNaver(ApiRequest& req, Agent& agent) {
    return relaySearch(agent, naverSearch(req, agent.config.upstreams),
                       R"({"error":"query/cid/csec"})");
}

Answer handleKakao(ApiRequest& req, Agent& agent) {
    return relaySearch(agent, kakaoSearch(req, agent.config.upstreams), R"({"error":"query/key"})");
}

Answer handleSuggest(ApiRequest& req, Agent& agent) {
    return jsonAnswer(status::kOk, suggestionsFor(agent, param(req, "q")));
}

Answer handleWiki(ApiRequest& req, Agent& agent) {
    return jsonAnswer(status::kOk, wikiSummary(agent, param(req, "q")));
}

Answer handleGemini(ApiRequest& req, Agent& agent) {
    const auto key = req.param("key");
    if (!key || key->empty())
        return jsonAnswer(status::kBadRequest, R"({"error":"key"})");
    Body body = req.readBody();
    if (body.refused)
        return jsonAnswer(status::kBadRequest, R"({"error":"body"})");
    auto result = askGemini(agent, param(req, "model"), *key, std::string(body.text()));
    if (result.transportFailed())
        return jsonAnswer(status::kBadGateway, geminiFailureBody(std::move(result.failure)));
    return relayUpstream(result);
}

Answer handleQuotes(ApiRequest& req, Agent& agent) {
    return jsonAnswer(status::kOk, quotesJson(agent, param(req, "symbols")));
}

Answer handleSearch(ApiRequest& req, Agent& agent) {
    return jsonAnswer(status::kOk, symbolsMatching(agent, param(req, "q")));
}

Answer handleRss(ApiRequest& req, Agent& agent) {
    return jsonAnswer(status::kOk, feedItems(agent, param(req, "url")));
}

Answer handleOgImage(ApiRequest& req, Agent& agent) {
    return jsonAnswer(status::kOk, previewImage(agent, param(req, "url")));
}

Answer handleIcs(ApiRequest& req, Agent& agent) {
    return jsonAnswer(status::kOk,
                      upcomingEvents(agent, param(req, "url"), req.param("fresh") == "1"));
}

Answer handleSpeedTest(ApiRequest&, Agent& agent) {
    const SpeedTestRun run = runSpeedTestAlone(agent.gateway, agent.config.upstreams.speedtest);
    if (run.busy)
        return jsonAnswer(status::kTooManyRequests, R"({"busy":true})");
    if (!run.figures)
        return jsonAnswer(status::kBadGateway, R"({"error":"speedtest"})");
    return jsonAnswer(status::kOk, speedAnswer(*run.figures));
}

Answer handleGithub(ApiRequest& req, Agent& agent) {
    return jsonAnswer(status::kOk, contributionGraph(agent, param(req, "user")));
}

Answer handleWeather(ApiRequest& req, Agent& agent) {
    const auto place = placeAt(req.param("lat"), req.param("lon"));
    if (!place)
        return jsonAnswer(status::kBadRequest, R"({"error":"coords"})");
    return jsonAnswer(status::kOk, weatherAt(agent, *place));
}

Answer handleGeocode(ApiRequest& req, Agent& agent) {
    return jsonAnswer(status::kOk, placesNamed(agent, param(req, "q")));
}

Answer handleFavicon(ApiRequest& req, Agent& agent) {
    auto icon = siteIcon(agent, param(req, "url"));
    if (!icon)
        return jsonAnswer(status::kNotFound, R"({"error":"icon"})");
    // The kept icon itself goes out: the answer holds it until it is written.
    const std::string_view bytes = icon->bytes;
    const std::string_view type = icon->contentType;
    return imageAnswer(type, kIconCacheControl, AnswerBody::lasting(bytes, std::move(icon)));
}

} // namespace hubora
