#pragma once
// The route table: first match by path wins; the method selects nothing.

#include "core/agent.h"
#include "server/api_request.h"

#include <span>
#include <string_view>

namespace hubora {

using Handler = void (*)(ApiRequest&, Agent&);

enum class Match { Exact, Prefix };

struct Route {
    std::string_view path;
    Match match;
    bool loopbackOnly;
    Handler handler; // nullptr: not served by this build yet, answered like an unknown path
    // For prefix routes: the allowed remainders; anything else is 404 {"error":"category"}.
    std::span<const std::string_view> categories = {};
};

std::span<const Route> routeTable();

// Runs the handler of the first matching route, or answers 404 {"error":"not found"}.
void dispatch(ApiRequest& req, Agent& agent);

} // namespace hubora
