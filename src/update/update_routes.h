#pragma once

#include "server/answer.h"
#include "server/api_request.h"
#include "update/update_context.h"

#include <string>

namespace hubora {

// /v1/update/check: the published version compared with ours, or the failure text.
Answer handleUpdateCheck(ApiRequest& req, UpdateContext& update);
// /v1/update/run: installs a newer build; after the answer the process ends.
Answer handleUpdateRun(ApiRequest& req, UpdateContext& update);

} // namespace hubora
