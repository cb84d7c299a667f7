#pragma once
// Calling a route's handler directly, with no connection behind the request: what the handler
// answers is all a test of it needs.

#include "server/answer.h"
#include "server/api_request.h"
#include "support/test_server.h"

#include <string>
#include <string_view>

namespace hubora::test {

// The request as the connection builds it from `request` (a head, and any body after its empty
// line), with no connection behind it: only the body's bytes given here are ever read.
ApiRequest requestOf(std::string_view request);

// The answer's bytes as the connection would write them for `req`; the answer's after-action
// has run when this returns.
std::string answerBytes(const ApiRequest& req, const Answer& answer);

// The answer's bytes for `request` from a handler given its context (a feature's context, or
// the whole agent for the route table).
template <class Context>
std::string answerOf(Answer (*handler)(ApiRequest&, Context&), Context& context,
                     std::string_view request) {
    ApiRequest req = requestOf(request);
    return answerBytes(req, handler(req, context));
}

// The same for a request line "<method> <target>" with a Host header and no body.
template <class Context>
std::string answerOf(Answer (*handler)(ApiRequest&, Context&), Context& context,
                     std::string_view method, std::string_view target) {
    return answerOf(handler, context, simpleRequest(method, target));
}

} // namespace hubora::test
