#pragma once
// The route table: first match by path wins; the method selects nothing.

#include "core/agent.h"
#include "server/answer.h"
#include "server/api_request.h"

#include <span>
#include <string_view>

namespace hubora {

using Handler = Answer (*)(ApiRequest&, Agent&);

enum class Match { Exact, Prefix };

struct Route {
    std::string_view path;
    Match match;
    bool loopbackOnly;
    Handler handler;
    // For prefix routes: the allowed remainders; anything else is 404 {"error":"category"}.
    std::span<const std::string_view> categories = {};
};

// The answer of the first matching route's handler, or 404 {"error":"not found"}.
Answer dispatch(ApiRequest& req, Agent& agent);

} // namespace hubora
