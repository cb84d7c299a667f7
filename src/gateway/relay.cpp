#include "gateway/relay.h"

#include "gateway/upstream_body.h"
#include "server/answers.h"

#include <string>

namespace hubora {

void relayUpstream(ApiRequest& req, UpstreamResult& result) {
    if (result.transportFailed()) {
        answerJson(req, status::kBadGateway, R"({"error":"upstream"})");
        return;
    }
    const std::string body = readText(result).value_or("{}");
    if (result.kind == UpstreamResult::Kind::StatusFailure)
        answerJson(req, std::to_string(result.status) + " Error", body);
    else
        answerJson(req, status::kOk, body);
}

} // namespace hubora
