#include "gateway/quotes.h"

#include "core/json_writer.h"
#include "core/text.h"
#include "gateway/gateway.h"
#include "gateway/upstream_body.h"

#include <algorithm>
#include <vector>

namespace hubora {
namespace {

constexpr std::chrono::seconds kChartTimeout{6};
constexpr std::size_t kMaxSymbols = 15;
constexpr std::size_t kMaxSymbolLength = 20;

bool isSymbolChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '^' || c == '=';
}

// The pieces that look like symbols, trimmed, at most kMaxSymbols; others do not use a place.
std::vector<std::string> wantedSymbols(std::string_view list) {
    std::vector<std::string> symbols;
    while (symbols.size() < kMaxSymbols) {
        const std::size_t comma = list.find(',');
        const std::string_view piece = trim(list.substr(0, comma));
        if (!piece.empty() && piece.size() <= kMaxSymbolLength &&
            std::all_of(piece.begin(), piece.end(), isSymbolChar))
            symbols.emplace_back(piece);
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return symbols;
}

const nlohmann::json* memberOf(const nlohmann::json* node, const char* name) {
    if (!node || !node->is_object())
        return nullptr;
    const auto it = node->find(name);
    return it == node->end() ? nullptr : &*it;
}

const nlohmann::json* chartMeta(const nlohmann::json& doc) {
    const auto* result = memberOf(memberOf(&doc, "chart"), "result");
    if (!result || !result->is_array() || result->empty())
        return nullptr;
    return memberOf(&(*result)[0], "meta");
}

std::optional<double> numberOf(const nlohmann::json* node) {
    if (!node || !node->is_number())
        return std::nullopt;
    return node->get<double>();
}

std::optional<Quote> quoteFrom(const std::string& symbol, const nlohmann::json& doc) {
    const auto* meta = chartMeta(doc);
    const auto price = numberOf(memberOf(meta, "regularMarketPrice"));
    if (!price)
        return std::nullopt;
    auto prevClose = numberOf(memberOf(meta, "chartPreviousClose"));
    if (!prevClose)
        prevClose = numberOf(memberOf(meta, "previousClose"));
    const auto* currency = memberOf(meta, "currency");
    return Quote{symbol, *price, prevClose.value_or(*price),
                 currency && currency->is_string() ? currency->get<std::string>() : ""};
}

std::optional<Quote> fetchQuote(Gateway& gateway, const std::string& symbol) {
    // The symbol's alphabet is restricted above, so it goes into the path as it is.
    const auto doc = fetchJson(gateway.http,
                               gateway.upstreams.yahooChart + "/v8/finance/chart/" + symbol +
                                   "?range=1d&interval=1d",
                               "Mozilla/5.0", kChartTimeout);
    return doc ? quoteFrom(symbol, *doc) : std::nullopt;
}

void addQuote(JsonArray& quotes, const Quote& q) {
    quotes.object()
        .member("symbol", q.symbol)
        .member("price", q.price)
        .member("prevClose", q.prevClose)
        .member("currency", q.currency);
}

} // namespace

std::string quotesJson(Gateway& gateway, std::string_view symbols) {
    QuoteCache& cache = gateway.quotes;
    std::string out;
    JsonArray quotes(out);
    for (const std::string& symbol : wantedSymbols(symbols)) {
        auto quote = cache.find(symbol);
        if (!quote) {
            quote = fetchQuote(gateway, symbol);
            cache.store(symbol, *quote);
        }
        if (*quote)
            addQuote(quotes, **quote);
    }
    quotes.close();
    return out;
}

} // namespace hubora
