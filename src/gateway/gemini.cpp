#include "gateway/gemini.h"

#include "core/json_writer.h"
#include "gateway/encode_component.h"
#include "gateway/gateway.h"

#include <algorithm>

namespace hubora {
namespace {

constexpr std::chrono::seconds kGeminiTimeout{30};
constexpr std::string_view kDefaultModel = "gemini-flash-lite-latest";

} // namespace

// The client's description never holds the URL; backslashes and quotes are softened as the
// page expects, and the result is escaped so the answer stays valid JSON.
std::string geminiFailureBody(std::string detail) {
    std::replace(detail.begin(), detail.end(), '\\', ' ');
    std::replace(detail.begin(), detail.end(), '"', '\'');
    std::string out;
    JsonObject(out).member("error", "upstream").member("detail", detail);
    return out;
}

UpstreamResult askGemini(Gateway& gateway, std::string model, std::string_view key,
                         std::string document) {
    if (model.empty())
        model = kDefaultModel;

    OutboundRequest request;
    request.method = OutboundRequest::Method::Post;
    request.url = gateway.upstreams.gemini + "/v1beta/models/" + encodeComponent(model) +
                  ":generateContent?key=" + encodeComponent(key);
    request.headers.push_back({"Content-Type", "application/json"});
    request.timeout = kGeminiTimeout;
    request.body = std::move(document);
    request.trustFirstHop = true;
    return gateway.http.send(request);
}

} // namespace hubora
