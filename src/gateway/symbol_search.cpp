#include "gateway/symbol_search.h"

#include "core/json_writer.h"
#include "core/text.h"
#include "gateway/encode_component.h"
#include "gateway/gateway.h"
#include "gateway/upstream_body.h"

#include <algorithm>

namespace hubora {
namespace {

constexpr std::chrono::seconds kSearchTimeout{6};
constexpr std::size_t kKoreanItemsExamined = 8;

struct SymbolHit {
    std::string exch, name, symbol;
};

struct CryptoRow {
    std::string_view keyword, symbol, name;
};

constexpr std::string_view kCryptoExchange = "암호화폐";
constexpr CryptoRow kCrypto[] = {
    {"비트코인", "BTC-USD", "비트코인"}, {"이더리움", "ETH-USD", "이더리움"},
    {"리플", "XRP-USD", "리플"},         {"도지", "DOGE-USD", "도지코인"},
    {"솔라나", "SOL-USD", "솔라나"},
};

struct KoreanMarket {
    std::string_view typeCode, suffix;
};
constexpr KoreanMarket kKoreanMarkets[] = {{"KOSPI", ".KS"}, {"KOSDAQ", ".KQ"}};

// Hangul syllables (U+AC00..U+D7A3) all lie in the BMP, so one UTF-16 unit each.
bool hasHangulSyllable(std::string_view text) {
    const std::u16string units = utf8ToUtf16(text);
    return std::any_of(units.begin(), units.end(),
                       [](char16_t u) { return u >= 0xAC00 && u <= 0xD7A3; });
}

const std::string* stringMember(const nlohmann::json& node, const char* name) {
    if (!node.is_object())
        return nullptr;
    const auto it = node.find(name);
    return it != node.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

const nlohmann::json* arrayMember(const std::optional<nlohmann::json>& doc, const char* name) {
    if (!doc || !doc->is_object())
        return nullptr;
    const auto it = doc->find(name);
    return it != doc->end() && it->is_array() ? &*it : nullptr;
}

void addLatinHits(Gateway& gateway, const std::string& q, std::vector<SymbolHit>& hits) {
    const auto doc =
        fetchJson(gateway.http,
                  gateway.upstreams.yahooSearch + "/v1/finance/search?q=" + encodeComponent(q) +
                      "&quotesCount=8&newsCount=0",
                  "Mozilla/5.0", kSearchTimeout);
    const auto* quotes = arrayMember(doc, "quotes");
    if (!quotes)
        return;
    for (const auto& item : *quotes) {
        const std::string* symbol = stringMember(item, "symbol");
        if (!symbol)
            continue;
        const std::string* name = stringMember(item, "shortname");
        if (!name)
            name = stringMember(item, "longname");
        const std::string* exch = stringMember(item, "exchDisp");
        hits.push_back({exch ? *exch : "", name ? *name : *symbol, *symbol});
    }
}

std::optional<SymbolHit> koreanHit(const nlohmann::json& item) {
    const std::string* code = stringMember(item, "code");
    const std::string* name = stringMember(item, "name");
    const std::string* nation = stringMember(item, "nationCode");
    const std::string* type = stringMember(item, "typeCode");
    if (!code || !name || !nation || *nation != "KOR" || !type)
        return std::nullopt;
    const auto* market = std::find_if(std::begin(kKoreanMarkets), std::end(kKoreanMarkets),
                                      [&](const KoreanMarket& m) { return m.typeCode == *type; });
    if (market == std::end(kKoreanMarkets))
        return std::nullopt;
    const std::string* typeName = stringMember(item, "typeName");
    return SymbolHit{typeName ? *typeName : *type, *name, *code + std::string(market->suffix)};
}

void addKoreanHits(Gateway& gateway, const std::string& q, std::vector<SymbolHit>& hits) {
    for (const auto& row : kCrypto)
        if (q.find(row.keyword) != std::string::npos)
            hits.push_back(
                {std::string(kCryptoExchange), std::string(row.name), std::string(row.symbol)});
    const auto doc =
        fetchJson(gateway.http,
                  gateway.upstreams.naverStock + "/ac?q=" + encodeComponent(q) + "&target=stock",
                  "Mozilla/5.0", kSearchTimeout);
    const auto* items = arrayMember(doc, "items");
    if (!items)
        return;
    const std::size_t examined = std::min(items->size(), kKoreanItemsExamined);
    for (std::size_t i = 0; i < examined; ++i)
        if (auto hit = koreanHit((*items)[i]))
            hits.push_back(std::move(*hit));
}

std::string hitsJson(const std::vector<SymbolHit>& hits) {
    std::string out;
    JsonArray list(out);
    for (const auto& hit : hits)
        list.object()
            .member("exch", hit.exch)
            .member("name", hit.name)
            .member("symbol", hit.symbol);
    list.close();
    return out;
}

} // namespace

std::string symbolsMatching(Gateway& gateway, const std::string& q) {
    std::vector<SymbolHit> hits;
    if (!trim(q).empty()) {
        if (hasHangulSyllable(q))
            addKoreanHits(gateway, q, hits);
        else
            addLatinHits(gateway, q, hits);
    }
    return hitsJson(hits);
}

} // namespace hubora
