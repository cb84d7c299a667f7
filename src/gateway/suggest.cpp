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

// Every service here answers in the OpenSearch suggestion form, ["<q>", ["<completion>", ...]].
struct SuggestService {
    std::string_view engine;
    std::string Upstreams::*base;
    std::string_view pathBeforeQuery;
};

constexpr std::string_view kGooglePath = "/complete/search?client=firefox&hl=ko&q=";

// The first row also serves any engine the table does not name. Daum publishes no suggestion
// service of its own, so its box keeps Google's.
constexpr SuggestService kServices[] = {
    {"google", &Upstreams::suggest, kGooglePath},
    {"naver", &Upstreams::suggestNaver, "/nx/ac?of=os&ie=UTF-8&oe=UTF-8&q="},
    {"bing", &Upstreams::suggestBing, "/osjson.aspx?query="},
    {"daum", &Upstreams::suggest, kGooglePath},
};

const SuggestService& serviceOf(std::string_view engine) {
    for (const auto& service : kServices)
        if (service.engine == engine)
            return service;
    return kServices[0];
}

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

std::string suggestionsFor(Gateway& gateway, const std::string& q, std::string_view engine) {
    if (trim(q).empty())
        return "[]";
    const auto& service = serviceOf(engine);
    const auto doc = fetchJson(gateway.http,
                               gateway.upstreams.*service.base +
                                   std::string(service.pathBeforeQuery) + encodeComponent(q),
                               "Mozilla/5.0", kSuggestTimeout);
    return doc ? suggestionsJson(*doc) : "[]";
}

} // namespace hubora
