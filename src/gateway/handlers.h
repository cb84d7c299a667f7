#pragma once
// The content routes served through the gateway.

#include "core/agent.h"
#include "server/api_request.h"

namespace hubora {

void handleNaver(ApiRequest& req, Agent& agent);
void handleKakao(ApiRequest& req, Agent& agent);
void handleSuggest(ApiRequest& req, Agent& agent);
void handleWiki(ApiRequest& req, Agent& agent);
void handleGemini(ApiRequest& req, Agent& agent);
void handleQuotes(ApiRequest& req, Agent& agent);
void handleSearch(ApiRequest& req, Agent& agent);
void handleRss(ApiRequest& req, Agent& agent);
void handleOgImage(ApiRequest& req, Agent& agent);
void handleIcs(ApiRequest& req, Agent& agent);
void handleSpeedTest(ApiRequest& req, Agent& agent);
void handleGithub(ApiRequest& req, Agent& agent);
void handleWeather(ApiRequest& req, Agent& agent);
void handleGeocode(ApiRequest& req, Agent& agent);
void handleFavicon(ApiRequest& req, Agent& agent);

} // namespace hubora
