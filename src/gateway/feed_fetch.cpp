#include "gateway/feed_fetch.h"

#include "core/json_writer.h"
#include "gateway/answer_limit.h"
#include "gateway/feed_scan.h"
#include "gateway/fetch_failure.h"
#include "gateway/gateway.h"
#include "gateway/link_preview.h"
#include "gateway/upstream_body.h"
#include "gateway/web_address.h"

#include <optional>

namespace hubora {
namespace {

constexpr std::string_view kBrowserAgent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64)";
constexpr std::chrono::seconds kFeedTimeout{8};
constexpr std::size_t kFeedCap = 600'000;
constexpr std::chrono::seconds kPageTimeout{5};
constexpr std::size_t kPageCap = 400'000;
// A preview is one URL out of the page, and no byte of the page becomes more than three in the
// answer (an invalid one becomes U+FFFD), so it needs no cut of its own.
static_assert(3 * kPageCap + 64 < kAnswerLimit);

// The first `cap` bytes of a successful response, or how the fetch failed.
struct CappedFetch {
    std::string text;
    std::optional<FetchFailure> failure;
};

CappedFetch fetchCapped(HttpClient& http, std::string url, std::chrono::seconds timeout,
                        std::size_t cap) {
    OutboundRequest request;
    request.url = std::move(url);
    request.headers.push_back({"User-Agent", std::string(kBrowserAgent)});
    request.timeout = timeout;
    UpstreamResult result = http.send(request);
    if (auto failure = fetchFailure(result))
        return {{}, failure};
    return {readCapped(result, cap), std::nullopt};
}

std::string previewAnswer(std::string_view image) {
    std::string out;
    JsonObject(out).member("image", image);
    return out;
}

} // namespace

SharedText feedItems(Gateway& gateway, const std::string& url) {
    if (!isHttpAddress(url))
        return shareText(std::string(kEmptyFeedAnswer));
    TextCache& cache = gateway.content.feeds;
    if (auto hit = cache.find(url))
        return std::move(*hit);
    const CappedFetch feed = fetchCapped(gateway.http, url, kFeedTimeout, kFeedCap);
    if (feed.failure)
        return shareText(withFailure(kEmptyFeedAnswer, *feed.failure));
    SharedText answer = shareText(feedAnswer(feedTitle(feed.text), scanFeed(feed.text)));
    cache.store(url, answer);
    return answer;
}

SharedText previewImage(Gateway& gateway, const std::string& url) {
    if (!isHttpAddress(url))
        return shareText(previewAnswer(""));
    TextCache& cache = gateway.content.previews;
    if (auto hit = cache.find(url))
        return std::move(*hit);
    const CappedFetch page =
        fetchCapped(gateway.http, previewFetchUrl(url), kPageTimeout, kPageCap);
    if (page.failure)
        return shareText(withFailure(previewAnswer(""), *page.failure));
    SharedText answer = shareText(previewAnswer(findOgImage(page.text)));
    cache.store(url, answer);
    return answer;
}

} // namespace hubora
