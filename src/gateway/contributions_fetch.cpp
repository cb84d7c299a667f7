#include "gateway/contributions_fetch.h"

#include "gateway/contributions.h"
#include "gateway/fetch_failure.h"
#include "gateway/gateway.h"
#include "gateway/upstream_body.h"

namespace hubora {
namespace {

constexpr std::string_view kBrowserAgent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64)";
constexpr std::chrono::seconds kPageTimeout{10};

// The contribution answer, or how the fetch failed.
struct ContributionsFetch {
    std::string answer;
    std::optional<FetchFailure> failure;
};

ContributionsFetch fetchContributions(Gateway& gateway, const std::string& user) {
    OutboundRequest request;
    // The user name's alphabet is restricted, so it goes into the path as it is.
    request.url = gateway.upstreams.github + "/users/" + user + "/contributions";
    request.headers.push_back({"User-Agent", std::string(kBrowserAgent)});
    request.timeout = kPageTimeout;
    request.trustFirstHop = true;
    UpstreamResult result = gateway.http.send(request);
    if (auto failure = fetchFailure(result))
        return {{}, failure};
    // A body cut off, too long or past the deadline was not fetched after all.
    const auto page = readText(result);
    if (!page)
        return {{}, kNetworkFailure};
    return {contributionsAnswer(parseContributions(*page)), std::nullopt};
}

} // namespace

std::string contributionGraph(Gateway& gateway, const std::string& user) {
    if (!isValidGithubUser(user))
        return std::string(kEmptyContributionsAnswer);
    TextCache& cache = gateway.content.contributions;
    if (auto hit = cache.find(user))
        return std::move(*hit);
    ContributionsFetch fetched = fetchContributions(gateway, user);
    if (fetched.failure)
        return withFailure(kEmptyContributionsAnswer, *fetched.failure);
    cache.store(user, fetched.answer);
    return std::move(fetched.answer);
}

} // namespace hubora
