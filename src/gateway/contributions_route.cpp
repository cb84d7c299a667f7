// /v1/github: a user's contribution graph, scraped from the public contributions page and kept
// for an hour (a failed fetch too, so a missing user costs one fetch an hour).
#include "gateway/contributions.h"
#include "gateway/gateway.h"
#include "gateway/handlers.h"
#include "gateway/upstream_body.h"
#include "server/answers.h"

namespace hubora {
namespace {

constexpr std::string_view kBrowserAgent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64)";
constexpr std::chrono::seconds kPageTimeout{10};

std::string fetchContributions(Agent &agent, const std::string &user) {
    OutboundRequest request;
    // The user name's alphabet is restricted, so it goes into the path as it is.
    request.url = agent.config.upstreams.github + "/users/" + user + "/contributions";
    request.headers.push_back({"User-Agent", std::string(kBrowserAgent)});
    request.timeout = kPageTimeout;
    UpstreamResult result = agent.gateway.http.send(request);
    if (result.kind != UpstreamResult::Kind::Success)
        return std::string(kEmptyContributionsAnswer);
    const auto page = readText(result);
    return page ? contributionsAnswer(parseContributions(*page))
                : std::string(kEmptyContributionsAnswer);
}

} // namespace

void handleGithub(ApiRequest &req, Agent &agent) {
    const std::string user = req.param("user").value_or("");
    if (!isValidGithubUser(user)) {
        answerJson(req, status::kOk, kEmptyContributionsAnswer);
        return;
    }
    TextCache &cache = agent.gateway.content.contributions;
    if (const auto hit = cache.find(user)) {
        answerJson(req, status::kOk, *hit);
        return;
    }
    const std::string answer = fetchContributions(agent, user);
    cache.store(user, answer);
    answerJson(req, status::kOk, answer);
}

} // namespace hubora
