// /v1/rss and /v1/ogimage: feeds and preview images fetched for the page. What was found is
// cached; a failed fetch is told in the answer and not cached, so a feed or page that comes back
// is seen at the next request.
#include "core/json_writer.h"
#include "gateway/feed_scan.h"
#include "gateway/fetch_failure.h"
#include "gateway/gateway.h"
#include "gateway/handlers.h"
#include "gateway/link_preview.h"
#include "gateway/upstream_body.h"
#include "gateway/web_address.h"
#include "server/answer.h"

#include <optional>

namespace hubora {
namespace {

constexpr std::string_view kBrowserAgent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64)";
constexpr std::chrono::seconds kFeedTimeout{8};
constexpr std::size_t kFeedCap = 600'000;
constexpr std::chrono::seconds kPageTimeout{5};
constexpr std::size_t kPageCap = 400'000;

// The first `cap` bytes of a successful response, or how the fetch failed.
struct CappedFetch {
    std::string text;
    std::optional<FetchFailure> failure;
};

CappedFetch fetchCapped(HttpClient &http, std::string url, std::chrono::seconds timeout,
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

Answer handleRss(ApiRequest& req, Agent& agent) {
    const std::string url = req.param("url").value_or("");
    if (!isHttpAddress(url))
        return jsonAnswer(status::kOk, AnswerBody::lasting(kEmptyFeedAnswer));
    TextCache &cache = agent.gateway.content.feeds;
    if (auto hit = cache.find(url))
        return jsonAnswer(status::kOk, std::move(*hit));
    const CappedFetch feed = fetchCapped(agent.gateway.http, url, kFeedTimeout, kFeedCap);
    if (feed.failure)
        return jsonAnswer(status::kOk, withFailure(kEmptyFeedAnswer, *feed.failure));
    std::string answer = feedAnswer(scanFeed(feed.text));
    cache.store(url, answer);
    return jsonAnswer(status::kOk, std::move(answer));
}

Answer handleOgImage(ApiRequest& req, Agent& agent) {
    const std::string url = req.param("url").value_or("");
    if (!isHttpAddress(url))
        return jsonAnswer(status::kOk, previewAnswer(""));
    TextCache &cache = agent.gateway.content.previews;
    if (const auto hit = cache.find(url))
        return jsonAnswer(status::kOk, previewAnswer(*hit));
    const CappedFetch page =
        fetchCapped(agent.gateway.http, previewFetchUrl(url), kPageTimeout, kPageCap);
    if (page.failure)
        return jsonAnswer(status::kOk, withFailure(previewAnswer(""), *page.failure));
    const std::string image = findOgImage(page.text);
    cache.store(url, image);
    return jsonAnswer(status::kOk, previewAnswer(image));
}

} // namespace hubora
