#pragma once
// What the content routes work with: the outbound client, where each outside service is
// reached, and the routes' response caches. One instance lives as long as the process.

#include "core/upstreams.h"
#include "gateway/content_caches.h"
#include "gateway/local_clock.h"
#include "gateway/timed_cache.h"
#include "platform/http_client.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

namespace hubora {

struct Quote {
    std::string symbol;
    double price = 0;
    double prevClose = 0;
    std::string currency;
};

inline std::size_t heldBytes(const Quote& quote) {
    return heldBytes(quote.symbol) + heldBytes(quote.currency);
}

// Keyed by symbol; an empty value marks a symbol that had no quote, so it is not asked again
// before its time is up.
using QuoteCache = TimedCache<std::optional<Quote>>;

struct Gateway {
    HttpClient& http;
    const Upstreams& upstreams;
    QuoteCache quotes{kQuoteTtl, kQuoteCacheBounds};
    ContentCaches content{};
    // Set for exactly the duration of one speed test.
    std::atomic<bool> speedTestBusy{false};
    LocalClock localClock{};
};

} // namespace hubora
