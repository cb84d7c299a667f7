#pragma once
// Finding a web page's preview image: the Naver blog/cafe rewriting to the mobile pages that
// carry usable images, and the og:image scan that rejects known placeholders.

#include <string>
#include <string_view>

namespace hubora {

namespace naver {
inline constexpr std::string_view kBlogHost = "blog.naver.com";
inline constexpr std::string_view kBlogMobileHost = "m.blog.naver.com";
inline constexpr std::string_view kCafeHost = "cafe.naver.com";
inline constexpr std::string_view kCafeMobileHost = "m.cafe.naver.com";
inline constexpr std::string_view kStaticImagePrefix = "ssl.pstatic.net/static";
} // namespace naver

// The address to fetch for a preview of `url`: a Naver blog post or cafe article moves to its
// mobile page, everything else is fetched as it is.
std::string previewFetchUrl(std::string_view url);

// The page's og:image URL with control characters dropped, or "" when it has none or names a
// placeholder.
std::string findOgImage(std::string_view page);

} // namespace hubora
