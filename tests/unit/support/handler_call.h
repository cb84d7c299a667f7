#pragma once
// Calling a route's handler directly, with no connection behind the request: what the handler
// answers is all a test of it needs.

#include "core/agent.h"
#include "server/api_request.h"
#include "server/routes.h"

#include <string>
#include <string_view>

namespace hubora::test {

// The request as the connection builds it from `request` (a head, and any body after its empty
// line), with no connection behind it: only the body's bytes given here are ever read.
ApiRequest requestOf(std::string_view request);

// The answer's bytes as the connection would write them for `request`; the answer's
// after-action has run when this returns.
std::string answerOf(Handler handler, Agent& agent, std::string_view request);
// The same for a request line "<method> <target>" with a Host header and no body.
std::string answerOf(Handler handler, Agent& agent, std::string_view method,
                     std::string_view target);

} // namespace hubora::test
