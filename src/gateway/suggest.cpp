#include "gateway/suggest.h"

#include "core/json_writer.h"
#include "core/text.h"
#include "gateway/encode_component.h"
#include "gateway/gateway.h"
#include "gateway/upstream_body.h"

namespace hubora {
namespace {

constexpr std::chrono::seconds kSuggestTimeout{6};
constexpr std::size_t kMaxSuggestions = 10;

std::string suggestionsJson(const nlohmann::json& doc) {
    std::string out;
    JsonArray list(out);
    if (doc.is_array() && doc.size() >= 2 && doc[1].is_array()) {
        std::size_t taken = 0;
        for (const auto& item : doc[1]) {
            if (taken == kMaxSuggestions)
                break;
            if (!item.is_string())
                continue;
            ++taken;
            list.item(item.get_ref<const std::string&>());
        }
    }
    list.close();
    return out;
}

} // namespace

std::string suggestionsFor(Gateway& gateway, const std::string& q) {
    if (trim(q).empty())
        return "[]";
    const auto doc = fetchJson(gateway.http,
                               gateway.upstreams.suggest +
                                   "/complete/search?client=firefox&hl=ko&q=" + encodeComponent(q),
                               "Mozilla/5.0", kSuggestTimeout);
    return doc ? suggestionsJson(*doc) : "[]";
}

} // namespace hubora
