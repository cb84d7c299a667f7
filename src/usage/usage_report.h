#pragma once
// /v1/usage: today's leaders, yesterday's total and top application, and the last seven days.

#include "core/agent.h"
#include "server/answer.h"
#include "server/api_request.h"
#include "usage/usage_store.h"

#include <string>

namespace hubora {

// `days[n]` is the day text of n days ago, n = 0..6.
std::string renderUsageReport(const UsageTable &table, const std::string (&days)[7]);

Answer handleUsage(ApiRequest& req, Agent& agent);

} // namespace hubora
