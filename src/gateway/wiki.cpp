#include "gateway/wiki.h"

#include "core/json_writer.h"
#include "core/text.h"
#include "gateway/encode_component.h"
#include "gateway/gateway.h"
#include "gateway/json_member.h"
#include "gateway/upstream_body.h"

namespace hubora {
namespace {

constexpr std::chrono::seconds kWikiTimeout{6};
constexpr std::string_view kWikiAgent = "Hubora/0.1";

// The string at a path of member names, if every step exists and the end is a string.
const std::string* stringAt(const nlohmann::json& doc, std::initializer_list<const char*> path) {
    const nlohmann::json* node = memberAt(doc, path);
    return node && node->is_string() ? &node->get_ref<const std::string&>() : nullptr;
}

std::optional<std::string_view> textOrNull(const std::string* text) {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

std::optional<std::string> bestTitle(const nlohmann::json& doc) {
    if (!doc.is_array() || doc.size() < 2 || !doc[1].is_array() || doc[1].empty() ||
        !doc[1][0].is_string())
        return std::nullopt;
    return doc[1][0].get<std::string>();
}

std::optional<std::string> wikiAnswer(Gateway& gateway, const std::string& q) {
    const std::string& host = gateway.upstreams.wiki;
    const auto found = fetchJson(
        gateway.http,
        host + "/w/api.php?action=opensearch&limit=1&format=json&search=" + encodeComponent(q),
        kWikiAgent, kWikiTimeout);
    const auto title = found ? bestTitle(*found) : std::nullopt;
    if (!title)
        return std::nullopt;
    const auto summary =
        fetchJson(gateway.http, host + "/api/rest_v1/page/summary/" + encodeComponent(*title),
                  kWikiAgent, kWikiTimeout);
    const std::string* extract = summary ? stringAt(*summary, {"extract"}) : nullptr;
    if (!extract || extract->empty())
        return std::nullopt;

    const std::string* summaryTitle = stringAt(*summary, {"title"});
    std::string out;
    JsonObject(out)
        .member("extract", *extract)
        .member("thumbnail", textOrNull(stringAt(*summary, {"thumbnail", "source"})))
        .member("title", summaryTitle ? *summaryTitle : *title)
        .member("url", textOrNull(stringAt(*summary, {"content_urls", "desktop", "page"})));
    return out;
}

} // namespace

std::string wikiSummary(Gateway& gateway, const std::string& q) {
    auto answer = trim(q).empty() ? std::nullopt : wikiAnswer(gateway, q);
    return answer ? std::move(*answer) : "{}";
}

} // namespace hubora
