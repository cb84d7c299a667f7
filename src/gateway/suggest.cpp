#include "gateway/suggest.h"

#include "core/json_text.h"
#include "core/text.h"
#include "gateway/encode_component.h"
#include "gateway/gateway.h"
#include "gateway/upstream_body.h"

namespace hubora {
namespace {

constexpr std::chrono::seconds kSuggestTimeout{6};
constexpr std::size_t kMaxSuggestions = 10;

std::string suggestionsJson(const nlohmann::json& doc) {
    std::string out = "[";
    if (doc.is_array() && doc.size() >= 2 && doc[1].is_array()) {
        std::size_t taken = 0;
        for (const auto& item : doc[1]) {
            if (taken == kMaxSuggestions)
                break;
            if (!item.is_string())
                continue;
            if (taken++ > 0)
                out.push_back(',');
            appendJsonString(out, item.get_ref<const std::string&>());
        }
    }
    out.push_back(']');
    return out;
}

} // namespace

std::string suggestionsFor(Agent& agent, const std::string& q) {
    if (trim(q).empty())
        return "[]";
    const auto doc = fetchJson(agent.gateway.http,
                               agent.config.upstreams.suggest +
                                   "/complete/search?client=firefox&hl=ko&q=" + encodeComponent(q),
                               "Mozilla/5.0", kSuggestTimeout);
    return doc ? suggestionsJson(*doc) : "[]";
}

} // namespace hubora
