#pragma once
// What the listener and its connections work with, whatever routes sit behind them.

#include "platform/peer_user.h"
#include "server/answer.h"
#include "server/api_request.h"
#include "server/asset_table.h"
#include "server/body_budget.h"
#include "server/origin_policy.h"
#include "server/stats_hub.h"
#include "server/stats_stream_slots.h"

#include <functional>
#include <span>

namespace hubora {

struct ServerContext {
    OriginRules originRules;
    // The embedded start page.
    std::span<const Asset> assets;
    // What the statistics streams forward.
    StatsHub& stats;
    // Whose process sent a request: only the agent's own user reaches the API and the stream.
    PeerUser& peers;
    // Answers every request the origin policy lets through that is not for an embedded file.
    std::function<Answer(ApiRequest&)> dispatch{};
    StatsStreamSlots streamSlots{};
    // Request bodies held at once, across all connections.
    BodyBudget bodies{};
};

} // namespace hubora
