#include "gateway/search_relays.h"

#include "core/text.h"
#include "gateway/encode_component.h"

#include <algorithm>
#include <span>

namespace hubora {
namespace {

constexpr std::chrono::seconds kRelayTimeout{8};

struct NumberParam {
    std::string_view name;
    std::uint32_t fallback;
    std::uint32_t max;
};

using Credentials = std::optional<std::vector<HttpHeader>> (*)(const ApiRequest&);

struct SearchApi {
    std::string_view route; // the route prefix; the rest is the category
    std::string Upstreams::*host;
    std::string_view pathPrefix, pathSuffix; // around the category
    NumberParam numbers[2];
    std::span<const std::string_view> sorts;
    Credentials credentials; // the headers, or nothing when a credential is missing
};

// Credentials go into header values as received; a line break could only smuggle headers in.
std::optional<std::string> credential(const ApiRequest& req, std::string_view name) {
    auto value = req.param(name);
    if (!value || value->empty() ||
        value->find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        return std::nullopt;
    return value;
}

std::optional<std::vector<HttpHeader>> naverCredentials(const ApiRequest& req) {
    auto cid = credential(req, "cid");
    auto csec = credential(req, "csec");
    if (!cid || !csec)
        return std::nullopt;
    return std::vector<HttpHeader>{{"X-Naver-Client-Id", std::move(*cid)},
                                   {"X-Naver-Client-Secret", std::move(*csec)}};
}

std::optional<std::vector<HttpHeader>> kakaoCredentials(const ApiRequest& req) {
    auto key = credential(req, "key");
    if (!key)
        return std::nullopt;
    return std::vector<HttpHeader>{{"Authorization", "KakaoAK " + *key}};
}

constexpr std::string_view kNaverSorts[] = {"sim", "date", "asc", "dsc"};
constexpr std::string_view kKakaoSorts[] = {"recency", "accuracy"};

const SearchApi kNaver{"/v1/naver/",
                       &Upstreams::naver,
                       "/v1/search/",
                       ".json",
                       {{"display", 10, 30}, {"start", 1, 1000}},
                       kNaverSorts,
                       &naverCredentials};

const SearchApi kKakao{
    "/v1/kakao/", &Upstreams::kakao, "/v2/search/", "", {{"size", 10, 30}, {"page", 1, 50}},
    kKakaoSorts,  &kakaoCredentials};

// Unsigned 32-bit decimal; unparsable gives the default, 0 becomes 1, the top is clamped.
std::uint32_t readNumber(const ApiRequest& req, const NumberParam& p) {
    const auto text = req.param(p.name);
    const auto value = text ? parseUnsigned(*text) : std::nullopt;
    if (!value || *value > 0xFFFFFFFFu)
        return p.fallback;
    return static_cast<std::uint32_t>(std::clamp<std::uint64_t>(*value, 1, p.max));
}

std::optional<OutboundRequest> searchRequest(const ApiRequest& req, const Upstreams& upstreams,
                                             const SearchApi& api) {
    // The route table has already checked the category against its list.
    const std::string_view category = std::string_view(req.path()).substr(api.route.size());
    const std::string query = req.param("query").value_or("");
    auto headers = api.credentials(req);
    if (trim(query).empty() || !headers)
        return std::nullopt;

    std::string url = upstreams.*api.host;
    url.append(api.pathPrefix).append(category).append(api.pathSuffix);
    url.append("?query=").append(encodeComponent(query));
    for (const auto& number : api.numbers)
        url.append("&")
            .append(number.name)
            .append("=")
            .append(std::to_string(readNumber(req, number)));
    if (const auto sort = req.param("sort");
        sort && std::find(api.sorts.begin(), api.sorts.end(), *sort) != api.sorts.end())
        url.append("&sort=").append(*sort);

    OutboundRequest request;
    request.url = std::move(url);
    request.headers = std::move(*headers);
    request.timeout = kRelayTimeout;
    request.trustFirstHop = true;
    return request;
}

} // namespace

std::optional<OutboundRequest> naverSearch(const ApiRequest& req, const Upstreams& upstreams) {
    return searchRequest(req, upstreams, kNaver);
}

std::optional<OutboundRequest> kakaoSearch(const ApiRequest& req, const Upstreams& upstreams) {
    return searchRequest(req, upstreams, kKakao);
}

} // namespace hubora
