#pragma once

#include "core/agent.h"
#include "server/answer.h"
#include "server/api_request.h"

#include <string>

namespace hubora {

// /v1/update/check: the published version compared with ours, or the failure text.
Answer handleUpdateCheck(ApiRequest& req, Agent& agent);
// /v1/update/run: installs a newer build; after the answer the process ends.
Answer handleUpdateRun(ApiRequest& req, Agent& agent);

} // namespace hubora
