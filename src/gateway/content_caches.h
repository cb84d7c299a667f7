#pragma once
// The response caches of the content routes, each with its own time to live, entry bound and
// byte budget. Answers are kept as shared text: every connection that answers from the cache
// sends the one kept copy, so a crowd of slow readers of one large answer costs it once.

#include "gateway/timed_cache.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace hubora {

// An answer as kept and sent: shared, never copied per connection.
using SharedText = std::shared_ptr<const std::string>;
// Makes the kept copy, holding no more memory than its bytes.
SharedText shareText(std::string text);

using TextCache = TimedCache<SharedText>;

struct SiteIcon {
    std::string_view contentType;
    std::string bytes;
};
inline std::size_t heldBytes(const SiteIcon& icon) {
    return heldBytes(icon.bytes);
}
// Shared, so a hit costs no copy of the image; empty for a page known to have no usable icon.
using SiteIconCache = TimedCache<std::shared_ptr<const SiteIcon>>;

inline constexpr std::size_t kMiB = 1024 * 1024;

inline constexpr std::chrono::seconds kFeedTtl{300};
inline constexpr CacheBounds kFeedCacheBounds{.entries = 101, .bytes = 8 * kMiB};
inline constexpr std::chrono::seconds kPreviewTtl{3600};
inline constexpr CacheBounds kPreviewCacheBounds{.entries = 801, .bytes = 2 * kMiB};
inline constexpr std::chrono::seconds kCalendarTtl{600};
inline constexpr CacheBounds kCalendarCacheBounds{.entries = 51, .bytes = 8 * kMiB};
inline constexpr std::chrono::seconds kContributionTtl{3600};
inline constexpr CacheBounds kContributionCacheBounds{.entries = 31, .bytes = 4 * kMiB};
inline constexpr std::chrono::seconds kWeatherTtl{600};
inline constexpr CacheBounds kWeatherCacheBounds{.entries = 51, .bytes = 1 * kMiB};
inline constexpr std::chrono::seconds kSiteIconTtl{86400};
// Icons are at most 256 kB each and typically a few kB.
inline constexpr CacheBounds kSiteIconCacheBounds{.entries = 128, .bytes = 16 * kMiB};
inline constexpr std::chrono::seconds kQuoteTtl{30};
// Symbols come from the page, one entry each, and are never emptied by count.
inline constexpr CacheBounds kQuoteCacheBounds{.entries = CacheBounds::kNone, .bytes = 1 * kMiB};

// Every cache of the content routes full at once stays within this.
inline constexpr std::size_t kContentCachesBudget = 64 * kMiB;
static_assert(kFeedCacheBounds.bytes + kPreviewCacheBounds.bytes + kCalendarCacheBounds.bytes +
                  kContributionCacheBounds.bytes + kWeatherCacheBounds.bytes +
                  kSiteIconCacheBounds.bytes + kQuoteCacheBounds.bytes <=
              kContentCachesBudget);

struct ContentCaches {
    using Clock = TextCache::Clock;

    // `now` is the monotonic clock; tests pass their own.
    explicit ContentCaches(const std::function<Clock::time_point()>& now = &Clock::now)
        : feeds(kFeedTtl, kFeedCacheBounds, now), previews(kPreviewTtl, kPreviewCacheBounds, now),
          calendars(kCalendarTtl, kCalendarCacheBounds, now),
          contributions(kContributionTtl, kContributionCacheBounds, now),
          weather(kWeatherTtl, kWeatherCacheBounds, now),
          siteIcons(kSiteIconTtl, kSiteIconCacheBounds, now) {}

    TextCache feeds;         // by the url parameter as received
    TextCache previews;      // by the url parameter as received, before any rewriting
    TextCache calendars;     // by the fetch address, after the webcal rewrite
    TextCache contributions; // by the user name
    TextCache weather;       // by the coordinate pair rounded to 0.01 degrees, "37.57,126.98"
    SiteIconCache siteIcons; // by the url parameter as received
};

} // namespace hubora
