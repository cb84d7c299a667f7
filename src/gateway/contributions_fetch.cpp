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
    // A redirect that ended without a page to follow to (no Location, or the hops ran out on
    // the way) brought no contributions: a failure, told and not kept.
    if (result.status >= 300 && result.status < 400)
        return {{}, FetchFailure{result.status}};
    // A body cut off, too long or past the deadline was not fetched after all.
    const auto page = readText(result);
    if (!page)
        return {{}, kNetworkFailure};
    return {contributionsAnswer(parseContributions(*page)), std::nullopt};
}

} // namespace

SharedText contributionGraph(Gateway& gateway, const std::string& user) {
    if (!isValidGithubUser(user))
        return shareText(std::string(kEmptyContributionsAnswer));
    TextCache& cache = gateway.content.contributions;
    if (auto hit = cache.find(user))
        return std::move(*hit);
    ContributionsFetch fetched = fetchContributions(gateway, user);
    if (fetched.failure)
        return shareText(withFailure(kEmptyContributionsAnswer, *fetched.failure));
    SharedText answer = shareText(std::move(fetched.answer));
    cache.store(user, answer);
    return answer;
}

} // namespace hubora
