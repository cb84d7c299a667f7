#pragma once
// The content routes served through the gateway.

#include "core/agent.h"
#include "server/answer.h"
#include "server/api_request.h"

namespace hubora {

Answer handleNaver(ApiRequest& req, Agent& agent);
Answer handleKakao(ApiRequest& req, Agent& agent);
Answer handleSuggest(ApiRequest& req, Agent& agent);
Answer handleWiki(ApiRequest& req, Agent& agent);
Answer handleGemini(ApiRequest& req, Agent& agent);
Answer handleQuotes(ApiRequest& req, Agent& agent);
Answer handleSearch(ApiRequest& req, Agent& agent);
Answer handleRss(ApiRequest& req, Agent& agent);
Answer handleOgImage(ApiRequest& req, Agent& agent);
Answer handleIcs(ApiRequest& req, Agent& agent);
Answer handleSpeedTest(ApiRequest& req, Agent& agent);
Answer handleGithub(ApiRequest& req, Agent& agent);
Answer handleWeather(ApiRequest& req, Agent& agent);
Answer handleGeocode(ApiRequest& req, Agent& agent);
Answer handleFavicon(ApiRequest& req, Agent& agent);

} // namespace hubora
