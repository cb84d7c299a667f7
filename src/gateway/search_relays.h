#pragma once
// The Naver and Kakao search requests, built from the page's parameters: the category from the
// route's path, the query, the credentials as headers, the paging numbers clamped to what the
// API takes and a known sort order.

#include "core/upstreams.h"
#include "platform/http_client.h"
#include "server/api_request.h"

#include <optional>

namespace hubora {

// Nothing without a query or a credential.
std::optional<OutboundRequest> naverSearch(const ApiRequest& req, const Upstreams& upstreams);
std::optional<OutboundRequest> kakaoSearch(const ApiRequest& req, const Upstreams& upstreams);

} // namespace hubora
