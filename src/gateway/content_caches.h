#pragma once
// The response caches of the feed, preview, calendar, contribution, weather and site-icon routes,
// each with its own time to live and size bound. Values are the answer text (the image URL for
// previews), or the icon itself.

#include "gateway/timed_cache.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace hubora {

using TextCache = TimedCache<std::string>;

struct SiteIcon {
    std::string_view contentType;
    std::string bytes;
};
// Shared, so a hit costs no copy of the image; empty for a page known to have no usable icon.
using SiteIconCache = TimedCache<std::shared_ptr<const SiteIcon>>;

inline constexpr std::chrono::seconds kFeedTtl{300};
inline constexpr std::size_t kFeedCacheBound = 101;
inline constexpr std::chrono::seconds kPreviewTtl{3600};
inline constexpr std::size_t kPreviewCacheBound = 801;
inline constexpr std::chrono::seconds kCalendarTtl{600};
inline constexpr std::size_t kCalendarCacheBound = 51;
inline constexpr std::chrono::seconds kContributionTtl{3600};
inline constexpr std::size_t kContributionCacheBound = 31;
inline constexpr std::chrono::seconds kWeatherTtl{600};
inline constexpr std::size_t kWeatherCacheBound = 51;
inline constexpr std::chrono::seconds kSiteIconTtl{86400};
// Icons are at most 256 kB each, so the cache holds at most 32 MB, and typically well under 1 MB.
inline constexpr std::size_t kSiteIconCacheBound = 128;

struct ContentCaches {
    using Clock = TextCache::Clock;

    // `now` is the monotonic clock; tests pass their own.
    explicit ContentCaches(const std::function<Clock::time_point()>& now = &Clock::now)
        : feeds(kFeedTtl, kFeedCacheBound, now), previews(kPreviewTtl, kPreviewCacheBound, now),
          calendars(kCalendarTtl, kCalendarCacheBound, now),
          contributions(kContributionTtl, kContributionCacheBound, now),
          weather(kWeatherTtl, kWeatherCacheBound, now),
          siteIcons(kSiteIconTtl, kSiteIconCacheBound, now) {}

    TextCache feeds;         // by the url parameter as received
    TextCache previews;      // by the url parameter as received, before any rewriting
    TextCache calendars;     // by the fetch address, after the webcal rewrite
    TextCache contributions; // by the user name
    TextCache weather;       // by the coordinate pair rounded to 0.01 degrees, "37.57,126.98"
    SiteIconCache siteIcons; // by the url parameter as received
};

} // namespace hubora
