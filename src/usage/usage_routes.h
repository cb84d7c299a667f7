#pragma once
// The usage route.

#include "server/answer.h"
#include "server/api_request.h"
#include "usage/usage_context.h"

namespace hubora {

// /v1/usage: the usage report of the last seven local days.
Answer handleUsage(ApiRequest& req, UsageContext& usage);

} // namespace hubora
