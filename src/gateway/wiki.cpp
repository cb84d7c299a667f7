#include "gateway/wiki.h"

#include "core/json_text.h"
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

void appendStringOrNull(std::string& out, const std::string* text) {
    if (text)
        appendJsonString(out, *text);
    else
        out.append("null");
}

std::optional<std::string> bestTitle(const nlohmann::json& doc) {
    if (!doc.is_array() || doc.size() < 2 || !doc[1].is_array() || doc[1].empty() ||
        !doc[1][0].is_string())
        return std::nullopt;
    return doc[1][0].get<std::string>();
}

std::optional<std::string> wikiAnswer(Agent& agent, const std::string& q) {
    const std::string& host = agent.config.upstreams.wiki;
    const auto found = fetchJson(
        agent.gateway.http,
        host + "/w/api.php?action=opensearch&limit=1&format=json&search=" + encodeComponent(q),
        kWikiAgent, kWikiTimeout);
    const auto title = found ? bestTitle(*found) : std::nullopt;
    if (!title)
        return std::nullopt;
    const auto summary =
        fetchJson(agent.gateway.http, host + "/api/rest_v1/page/summary/" + encodeComponent(*title),
                  kWikiAgent, kWikiTimeout);
    const std::string* extract = summary ? stringAt(*summary, {"extract"}) : nullptr;
    if (!extract || extract->empty())
        return std::nullopt;

    const std::string* summaryTitle = stringAt(*summary, {"title"});
    std::string out = R"({"extract":)";
    appendJsonString(out, *extract);
    out.append(R"(,"thumbnail":)");
    appendStringOrNull(out, stringAt(*summary, {"thumbnail", "source"}));
    out.append(R"(,"title":)");
    appendJsonString(out, summaryTitle ? *summaryTitle : *title);
    out.append(R"(,"url":)");
    appendStringOrNull(out, stringAt(*summary, {"content_urls", "desktop", "page"}));
    out.push_back('}');
    return out;
}

} // namespace

std::string wikiSummary(Agent& agent, const std::string& q) {
    auto answer = trim(q).empty() ? std::nullopt : wikiAnswer(agent, q);
    return answer ? std::move(*answer) : "{}";
}

} // namespace hubora
