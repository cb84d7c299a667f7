#include "gateway/place_search.h"

#include "core/json_writer.h"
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

std::string_view textOrEmpty(const std::string* text) {
    return text ? std::string_view(*text) : std::string_view();
}

// Places without a name or coordinates are left out; a missing region or country is "".
std::string placesAnswer(const nlohmann::json& doc) {
    std::string out;
    JsonArray places(out);
    std::size_t count = 0;
    const nlohmann::json* results = memberAt(doc, {"results"});
    if (results && results->is_array())
        for (const nlohmann::json& place : *results) {
            const std::string* name = stringAt(place, {"name"});
            const auto lat = numberAt(place, {"latitude"});
            const auto lon = numberAt(place, {"longitude"});
            if (!name || !lat || !lon)
                continue;
            places.object()
                .member("name", *name)
                .member("admin", textOrEmpty(stringAt(place, {"admin1"})))
                .member("country", textOrEmpty(stringAt(place, {"country"})))
                .member("lat", *lat)
                .member("lon", *lon);
            if (++count == kMaxPlaces)
                break;
        }
    places.close();
    return out;
}

} // namespace

std::string placesNamed(Gateway& gateway, const std::string& q) {
    if (trim(q).empty())
        return "[]";
    const JsonFetch found =
        fetchJsonOrFailure(gateway.http,
                           gateway.upstreams.geocode + "/v1/search?name=" + encodeComponent(q) +
                               "&count=8&language=ko",
                           kGeocodeAgent, kGeocodeTimeout);
    return found.failure ? failureAnswer(*found.failure) : placesAnswer(*found.doc);
}

} // namespace hubora
