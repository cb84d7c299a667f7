#include "gateway/relay.h"

#include "gateway/answer_limit.h"
#include "gateway/upstream_body.h"
#include "server/answer.h"

#include <string>

namespace hubora {
namespace {

// The body as it arrived, or "{}" when it could not be read or is too large to be an answer: a
// relayed body has no items to cut it at.
std::string relayedBody(UpstreamResult& result) {
    auto text = readText(result);
    if (!text || text->size() > kAnswerLimit)
        return "{}";
    return std::move(*text);
}

} // namespace

Answer relayUpstream(UpstreamResult& result) {
    if (result.transportFailed())
        return jsonAnswer(status::kBadGateway, R"({"error":"upstream"})");
    std::string body = relayedBody(result);
    if (result.kind == UpstreamResult::Kind::StatusFailure)
        return jsonAnswer(std::to_string(result.status) + " Error", std::move(body));
    return jsonAnswer(status::kOk, std::move(body));
}

} // namespace hubora
