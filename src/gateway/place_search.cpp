#include "gateway/place_search.h"

#include "core/json_text.h"
#include "core/text.h"
#include "gateway/encode_component.h"
#include "gateway/gateway.h"
#include "gateway/json_member.h"
#include "gateway/upstream_body.h"

namespace hubora {
namespace {

constexpr std::chrono::seconds kGeocodeTimeout{6};
constexpr std::string_view kGeocodeAgent = "Hubora/0.1";
constexpr std::size_t kMaxPlaces = 8;

void appendTextMember(std::string& out, std::string_view name, const std::string* text) {
    out.append(",\"").append(name).append("\":");
    appendJsonString(out, text ? *text : "");
}

// Places without a name or coordinates are left out; a missing region or country is "".
std::string placesAnswer(const nlohmann::json& doc) {
    std::string out = "[";
    std::size_t count = 0;
    const nlohmann::json* results = memberAt(doc, {"results"});
    if (results && results->is_array())
        for (const nlohmann::json& place : *results) {
            const std::string* name = stringAt(place, {"name"});
            const auto lat = numberAt(place, {"latitude"});
            const auto lon = numberAt(place, {"longitude"});
            if (!name || !lat || !lon)
                continue;
            if (count++ > 0)
                out.push_back(',');
            out.append(R"({"name":)");
            appendJsonString(out, *name);
            appendTextMember(out, "admin", stringAt(place, {"admin1"}));
            appendTextMember(out, "country", stringAt(place, {"country"}));
            out.append(R"(,"lat":)").append(formatDouble(*lat));
            out.append(R"(,"lon":)").append(formatDouble(*lon));
            out.push_back('}');
            if (count == kMaxPlaces)
                break;
        }
    out.push_back(']');
    return out;
}

} // namespace

std::string placesNamed(Agent& agent, const std::string& q) {
    if (trim(q).empty())
        return "[]";
    const JsonFetch found = fetchJsonOrFailure(agent.gateway.http,
                                               agent.config.upstreams.geocode + "/v1/search?name=" +
                                                   encodeComponent(q) + "&count=8&language=ko",
                                               kGeocodeAgent, kGeocodeTimeout);
    return found.failure ? failureAnswer(*found.failure) : placesAnswer(*found.doc);
}

} // namespace hubora
