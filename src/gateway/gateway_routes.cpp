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
Answer relaySearch(Gateway& gateway, std::optional<OutboundRequest> request, AnswerBody missing) {
    if (!request)
        return jsonAnswer(status::kBadRequest, std::move(missing));
    auto result = gateway.http.send(*request);
    return relayUpstream(result);
}

std::string param(const ApiRequest& req, std::string_view name) {
    return req.param(name).value_or("");
}

// A kept answer goes out as it is kept: the answer holds it until it is written.
Answer sharedJsonAnswer(SharedText text) {
    const std::string_view bytes = *text;
    return jsonAnswer(status::kOk, AnswerBody::lasting(bytes, std::move(text)));
}

} // namespace

Answer handleNaver(ApiRequest& req, Gateway& gateway) {
    return relaySearch(gateway, naverSearch(req, gateway.upstreams),
                       R"({"error":"query/cid/csec"})");
}

Answer handleKakao(ApiRequest& req, Gateway& gateway) {
    return relaySearch(gateway, kakaoSearch(req, gateway.upstreams), R"({"error":"query/key"})");
}

Answer handleSuggest(ApiRequest& req, Gateway& gateway) {
    return jsonAnswer(status::kOk, suggestionsFor(gateway, param(req, "q"), param(req, "engine")));
}

Answer handleWiki(ApiRequest& req, Gateway& gateway) {
    return jsonAnswer(status::kOk, wikiSummary(gateway, param(req, "q")));
}

Answer handleGemini(ApiRequest& req, Gateway& gateway) {
    const auto key = req.param("key");
    if (!key || key->empty())
        return jsonAnswer(status::kBadRequest, R"({"error":"key"})");
    Body body = req.readBody();
    if (body.refused)
        return jsonAnswer(status::kBadRequest, R"({"error":"body"})");
    auto result = askGemini(gateway, param(req, "model"), *key, std::string(body.text()));
    if (result.transportFailed())
        return jsonAnswer(status::kBadGateway, geminiFailureBody(std::move(result.failure)));
    return relayUpstream(result);
}

Answer handleQuotes(ApiRequest& req, Gateway& gateway) {
    return jsonAnswer(status::kOk, quotesJson(gateway, param(req, "symbols")));
}

Answer handleSearch(ApiRequest& req, Gateway& gateway) {
    return jsonAnswer(status::kOk, symbolsMatching(gateway, param(req, "q")));
}

Answer handleRss(ApiRequest& req, Gateway& gateway) {
    return sharedJsonAnswer(feedItems(gateway, param(req, "url")));
}

Answer handleOgImage(ApiRequest& req, Gateway& gateway) {
    return sharedJsonAnswer(previewImage(gateway, param(req, "url")));
}

Answer handleIcs(ApiRequest& req, Gateway& gateway) {
    return sharedJsonAnswer(upcomingEvents(gateway, param(req, "url"), req.param("fresh") == "1"));
}

Answer handleSpeedTest(ApiRequest&, Gateway& gateway) {
    const SpeedTestRun run = runSpeedTestAlone(gateway, gateway.upstreams.speedtest);
    if (run.busy)
        return jsonAnswer(status::kTooManyRequests, R"({"busy":true})");
    if (!run.figures)
        return jsonAnswer(status::kBadGateway, R"({"error":"speedtest"})");
    return jsonAnswer(status::kOk, speedAnswer(*run.figures));
}

Answer handleGithub(ApiRequest& req, Gateway& gateway) {
    return sharedJsonAnswer(contributionGraph(gateway, param(req, "user")));
}

Answer handleWeather(ApiRequest& req, Gateway& gateway) {
    const auto place = placeAt(req.param("lat"), req.param("lon"));
    if (!place)
        return jsonAnswer(status::kBadRequest, R"({"error":"coords"})");
    return sharedJsonAnswer(weatherAt(gateway, *place));
}

Answer handleGeocode(ApiRequest& req, Gateway& gateway) {
    return jsonAnswer(status::kOk, placesNamed(gateway, param(req, "q")));
}

Answer handleFavicon(ApiRequest& req, Gateway& gateway) {
    auto icon = siteIcon(gateway, param(req, "url"));
    if (!icon)
        return jsonAnswer(status::kNotFound, R"({"error":"icon"})");
    // The kept icon itself goes out: the answer holds it until it is written.
    const std::string_view bytes = icon->bytes;
    const std::string_view type = icon->contentType;
    return imageAnswer(type, kIconCacheControl, AnswerBody::lasting(bytes, std::move(icon)));
}

} // namespace hubora
