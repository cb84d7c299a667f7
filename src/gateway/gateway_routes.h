#pragma once
// The content routes served through the gateway. Each is open to every peer and answers every
// method alike.

#include "gateway/gateway.h"
#include "server/answer.h"
#include "server/api_request.h"

namespace hubora {

// /v1/naver/<category>?query=&cid=&csec=[&display=&start=&sort=]: the search API's answer as is;
// 400 {"error":"query/cid/csec"} without a query or a credential.
Answer handleNaver(ApiRequest& req, Gateway& gateway);
// /v1/kakao/<category>?query=&key=[&size=&page=&sort=]: the same for Kakao;
// 400 {"error":"query/key"}.
Answer handleKakao(ApiRequest& req, Gateway& gateway);
// /v1/suggest?q=&engine=: at most ten completions from the engine's service, [] for anything
// unexpected.
Answer handleSuggest(ApiRequest& req, Gateway& gateway);
// /v1/wiki?q=: the best-matching article's summary, {} for anything unexpected.
Answer handleWiki(ApiRequest& req, Gateway& gateway);
// /v1/gemini?key=[&model=] with the request document as the body: the model's answer as is.
Answer handleGemini(ApiRequest& req, Gateway& gateway);
// /v1/quotes?symbols=<list>: the prices of the watch list.
Answer handleQuotes(ApiRequest& req, Gateway& gateway);
// /v1/search?q=: symbols matching free text.
Answer handleSearch(ApiRequest& req, Gateway& gateway);
// /v1/rss?url=: a feed's items.
Answer handleRss(ApiRequest& req, Gateway& gateway);
// /v1/ogimage?url=: a page's preview image.
Answer handleOgImage(ApiRequest& req, Gateway& gateway);
// /v1/ics?url=[&fresh=1]: a calendar's upcoming events.
Answer handleIcs(ApiRequest& req, Gateway& gateway);
// /v1/speedtest: one connection speed test at a time; 429 {"busy":true} while one runs.
Answer handleSpeedTest(ApiRequest& req, Gateway& gateway);
// /v1/github?user=: a user's contribution graph.
Answer handleGithub(ApiRequest& req, Gateway& gateway);
// /v1/weather?lat=&lon=: the weather at a place; 400 {"error":"coords"} for bad coordinates.
Answer handleWeather(ApiRequest& req, Gateway& gateway);
// /v1/geocode?q=: places with that name.
Answer handleGeocode(ApiRequest& req, Gateway& gateway);
// /v1/favicon?url=: a site's icon as an image only; 404 {"error":"icon"} without one.
Answer handleFavicon(ApiRequest& req, Gateway& gateway);

} // namespace hubora
