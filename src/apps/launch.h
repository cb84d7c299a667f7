#pragma once

#include "core/agent.h"
#include "server/answer.h"
#include "server/api_request.h"

namespace hubora {

// ?path=<path>: shows a folder, starts a program or opens a document. Only things that exist on
// disk are accepted, so addresses and other URIs never reach the default handler this way.
Answer handleLaunch(ApiRequest& req, Agent& agent);

} // namespace hubora
