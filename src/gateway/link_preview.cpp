#include "gateway/link_preview.h"

#include "core/outside_text.h"
#include "core/text.h"
#include "gateway/replace_all.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace hubora {
namespace {

// Site-wide default images say nothing about the page; showing no preview is better.
constexpr std::string_view kPlaceholderPatterns[] = {
    naver::kStaticImagePrefix,
    "og_default",
    "og-default",
    "default_og",
    "opengraph_",
    "/favicon",
    "logo_og",
    "og_logo",
};

bool isAllDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value of `name=` in the URL: up to the next "&" or the end; "" when absent.
std::string_view queryValue(std::string_view url, std::string_view name) {
    const std::size_t at = url.find(std::string(name) + "=");
    if (at == std::string_view::npos)
        return {};
    const std::string_view rest = url.substr(at + name.size() + 1);
    return rest.substr(0, rest.find('&'));
}

// "<host>/<name>/<digits>" (ignoring query, fragment and empty segments) as the mobile page.
std::optional<std::string> pathPost(std::string_view url, std::string_view host,
                                    std::string_view mobileHost) {
    const std::string hostSlash = std::string(host) + "/";
    const std::size_t at = url.find(hostSlash);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view path = url.substr(at + hostSlash.size());
    path = path.substr(0, path.find_first_of("?#"));
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start)
            pieces.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    if (pieces.size() != 2 || !isAllDigits(pieces[1]))
        return std::nullopt;
    return "https://" + std::string(mobileHost) + "/" + std::string(pieces[0]) + "/" +
           std::string(pieces[1]);
}

std::optional<std::string> blogPost(std::string_view url) {
    if (url.find("blogId=") != std::string_view::npos &&
        url.find("logNo=") != std::string_view::npos) {
        const std::string_view blogId = queryValue(url, "blogId");
        const std::string_view logNo = queryValue(url, "logNo");
        if (!blogId.empty() && !logNo.empty())
            return "https://" + std::string(naver::kBlogMobileHost) + "/" + std::string(blogId) +
                   "/" + std::string(logNo);
    }
    return pathPost(url, naver::kBlogHost, naver::kBlogMobileHost);
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The og:image scan. Each occurrence is judged by the tag around it, but a hostile page can put
// thousands of occurrences inside one huge tag; the scan therefore remembers the last tag start,
// tag end and "content=" it found (all only move forward) and judges one content value once, so
// a page costs time in proportion to its length.
class OgImageScan {
public:
    explicit OgImageScan(std::string_view page) : page_(page) {}

    std::string run() {
        for (std::size_t at = page_.find(kMarker); at != std::string_view::npos;
             at = page_.find(kMarker, at + kMarker.size()))
            if (auto image = judge(at))
                return std::move(*image);
        return {};
    }

private:
    static constexpr std::string_view kMarker = "og:image";
    static constexpr std::string_view kContent = "content=";
    static constexpr std::size_t kNone = std::string_view::npos;

    // The image ("" for none at all), or nothing to go on with the next occurrence.
    std::optional<std::string> judge(std::size_t at) {
        advanceOpen(at);
        if (close_ == kNone || close_ < at)
            close_ = page_.find('>', at);
        if (open_ == kNone || close_ == kNone)
            return std::string();
        const std::string_view tag = page_.substr(open_, close_ - open_);
        if (!tag.starts_with("<meta"))
            return std::nullopt;
        if (content_ == kNone || content_ < open_)
            content_ = page_.find(kContent, open_);
        if (content_ == kNone || content_ + kContent.size() > close_)
            return std::string();
        if (content_ == judgedContent_)
            return std::nullopt;
        judgedContent_ = content_;
        return valueAt(tag, content_ - open_ + kContent.size());
    }

    // The last "<" before `at`, looking only at what was not looked at before.
    void advanceOpen(std::size_t at) {
        const std::size_t lt = page_.substr(scanned_, at - scanned_).rfind('<');
        if (lt != std::string_view::npos)
            open_ = scanned_ + lt;
        scanned_ = at;
    }

    static std::optional<std::string> valueAt(std::string_view tag, std::size_t quoteAt) {
        if (quoteAt >= tag.size())
            return std::string();
        const char quote = tag[quoteAt];
        if (quote != '"' && quote != '\'')
            return std::nullopt;
        const std::size_t end = tag.find(quote, quoteAt + 1);
        if (end == std::string_view::npos)
            return std::string();
        const std::string_view value = trim(tag.substr(quoteAt + 1, end - quoteAt - 1));
        if (!value.starts_with("http"))
            return std::nullopt;
        std::string image = replaceAll(value, "&amp;", "&");
        const std::string lower = asciiLower(image);
        for (std::string_view pattern : kPlaceholderPatterns)
            if (contains(lower, pattern))
                return std::string();
        dropControls(image);
        return image;
    }

    std::string_view page_;
    std::size_t open_ = kNone;
    std::size_t close_ = kNone;
    std::size_t content_ = kNone;
    std::size_t judgedContent_ = kNone;
    std::size_t scanned_ = 0;
};

} // namespace

std::string previewFetchUrl(std::string_view url) {
    if (contains(url, naver::kBlogHost) && !contains(url, naver::kBlogMobileHost))
        if (auto mobile = blogPost(url))
            return std::move(*mobile);
    if (contains(url, naver::kCafeHost) && !contains(url, naver::kCafeMobileHost))
        if (auto mobile = pathPost(url, naver::kCafeHost, naver::kCafeMobileHost))
            return std::move(*mobile);
    return std::string(url);
}

std::string findOgImage(std::string_view page) {
    return OgImageScan(page).run();
}

} // namespace hubora
