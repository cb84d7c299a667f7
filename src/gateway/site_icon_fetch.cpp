#include "gateway/site_icon_fetch.h"

#include "core/image_format.h"
#include "gateway/gateway.h"
#include "gateway/icon_links.h"
#include "gateway/upstream_body.h"
#include "gateway/web_address.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace hubora {
namespace {

constexpr std::string_view kBrowserAgent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64)";
constexpr std::chrono::seconds kFetchTimeout{5};
constexpr std::size_t kPageCap = 400'000;
constexpr std::size_t kIconCap = 256 * 1024;

constexpr ImageFormat kSiteIconFormats[] = {ImageFormat::Png, ImageFormat::Ico,  ImageFormat::Svg,
                                            ImageFormat::Gif, ImageFormat::Jpeg, ImageFormat::Webp};

UpstreamResult fetch(HttpClient& http, std::string url) {
    OutboundRequest request;
    request.url = std::move(url);
    request.headers.push_back({"User-Agent", std::string(kBrowserAgent)});
    request.timeout = kFetchTimeout;
    return http.send(request);
}

// What looking for a site's icon came to.
struct IconSearch {
    std::shared_ptr<const SiteIcon> icon;
    bool networkFailed = false; // some address could not be reached: not worth remembering
};

// Where the icon may be, best first: the declared one, then the conventional one.
std::vector<std::string> iconAddresses(const std::string& page, std::string_view html) {
    std::vector<std::string> addresses;
    if (const auto declared = declaredIcon(html))
        if (auto resolved = resolveAddress(page, *declared))
            addresses.push_back(std::move(*resolved));
    std::string conventional = std::string(originOf(page)) + "/favicon.ico";
    if (addresses.empty() || addresses.front() != conventional)
        addresses.push_back(std::move(conventional));
    return addresses;
}

bool isSiteIconFormat(ImageFormat format) {
    return std::find(std::begin(kSiteIconFormats), std::end(kSiteIconFormats), format) !=
           std::end(kSiteIconFormats);
}

IconSearch findSiteIcon(HttpClient& http, const std::string& page) {
    UpstreamResult pageResult = fetch(http, page);
    if (pageResult.transportFailed())
        return {nullptr, true};
    // A page that answers with an error declares nothing, but its site may still have an icon.
    const std::string html = pageResult.kind == UpstreamResult::Kind::Success
                                 ? readCapped(pageResult, kPageCap)
                                 : std::string();
    IconSearch search;
    for (const std::string& address : iconAddresses(page, html)) {
        UpstreamResult result = fetch(http, address);
        search.networkFailed |= result.transportFailed();
        if (result.kind != UpstreamResult::Kind::Success)
            continue;
        BodyBytes body = readBytes(result, kIconCap);
        // A body cut short says nothing about the icon; one too long is simply not an icon.
        search.networkFailed |= body.end == BodyBytes::End::Failed;
        const auto format =
            body.end == BodyBytes::End::Whole ? sniffImageFormat(body.bytes) : std::nullopt;
        if (format && isSiteIconFormat(*format)) {
            search.icon = std::make_shared<const SiteIcon>(
                SiteIcon{imageContentType(*format), std::move(body.bytes)});
            break;
        }
    }
    return search;
}

} // namespace

std::shared_ptr<const SiteIcon> siteIcon(Gateway& gateway, const std::string& url) {
    if (!isHttpAddress(url))
        return nullptr;
    SiteIconCache& cache = gateway.content.siteIcons;
    if (auto hit = cache.find(url))
        return std::move(*hit);
    IconSearch search = findSiteIcon(gateway.http, url);
    if (search.icon || !search.networkFailed)
        cache.store(url, search.icon);
    return std::move(search.icon);
}

} // namespace hubora
