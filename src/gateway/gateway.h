#pragma once
// The gateway's shared state: the outbound client and the routes' response caches. One
// instance lives as long as the process.

#include "gateway/timed_cache.h"
#include "platform/http_client.h"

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

inline constexpr std::chrono::seconds kQuoteTtl{30};

// Keyed by symbol; an empty value marks a symbol that had no quote, so it is not asked again
// before its time is up.
using QuoteCache = TimedCache<std::optional<Quote>>;

struct Gateway {
    HttpClient& http;
    QuoteCache quotes{kQuoteTtl};
};

} // namespace hubora
