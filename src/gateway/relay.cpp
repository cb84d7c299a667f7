#include "gateway/relay.h"

#include "gateway/upstream_body.h"
#include "server/answer.h"

#include <string>

namespace hubora {

Answer relayUpstream(UpstreamResult& result) {
    if (result.transportFailed())
        return jsonAnswer(status::kBadGateway, R"({"error":"upstream"})");
    std::string body = readText(result).value_or("{}");
    if (result.kind == UpstreamResult::Kind::StatusFailure)
        return jsonAnswer(std::to_string(result.status) + " Error", std::move(body));
    return jsonAnswer(status::kOk, std::move(body));
}

} // namespace hubora
