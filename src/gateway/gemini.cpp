// The generative-text proxy: the page's request document goes to the model as is, the answer
// comes back as is. The key travels only in the outbound URL, never in an answer.
#include "core/json_writer.h"
#include "gateway/encode_component.h"
#include "gateway/gateway.h"
#include "gateway/handlers.h"
#include "gateway/relay.h"
#include "server/answer.h"

#include <algorithm>

namespace hubora {
namespace {

constexpr std::chrono::seconds kGeminiTimeout{30};
constexpr std::string_view kDefaultModel = "gemini-flash-lite-latest";

// The client's description never holds the URL; backslashes and quotes are softened as the
// page expects, and the result is escaped so the answer stays valid JSON.
std::string transportFailureBody(std::string detail) {
    std::replace(detail.begin(), detail.end(), '\\', ' ');
    std::replace(detail.begin(), detail.end(), '"', '\'');
    std::string out;
    JsonObject(out).member("error", "upstream").member("detail", detail);
    return out;
}

} // namespace

Answer handleGemini(ApiRequest& req, Agent& agent) {
    const auto key = req.param("key");
    if (!key || key->empty())
        return jsonAnswer(status::kBadRequest, R"({"error":"key"})");
    Body body = req.readBody();
    if (body.refused)
        return jsonAnswer(status::kBadRequest, R"({"error":"body"})");
    std::string model = req.param("model").value_or("");
    if (model.empty())
        model = kDefaultModel;

    OutboundRequest request;
    request.method = OutboundRequest::Method::Post;
    request.url = agent.config.upstreams.gemini + "/v1beta/models/" + encodeComponent(model) +
                  ":generateContent?key=" + encodeComponent(*key);
    request.headers.push_back({"Content-Type", "application/json"});
    request.timeout = kGeminiTimeout;
    request.body = std::string(body.text());
    request.trustFirstHop = true;
    auto result = agent.gateway.http.send(request);
    if (result.transportFailed())
        return jsonAnswer(status::kBadGateway, transportFailureBody(std::move(result.failure)));
    else
        return relayUpstream(result);
}

} // namespace hubora
