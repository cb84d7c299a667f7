#include "agent/config.h"

#include "build_config.h"
#include "core/paths.h"
#include "core/text.h"
#include "platform/env.h"

namespace hubora {
namespace {

struct UpstreamSetting {
    std::string_view env;
    std::string_view fallback;
    std::string Upstreams::*member;
};

constexpr UpstreamSetting kUpstreams[] = {
    {"HUBORA_UPSTREAM_NAVER", HUBORA_UPSTREAM_NAVER, &Upstreams::naver},
    {"HUBORA_UPSTREAM_KAKAO", HUBORA_UPSTREAM_KAKAO, &Upstreams::kakao},
    {"HUBORA_UPSTREAM_SUGGEST", HUBORA_UPSTREAM_SUGGEST, &Upstreams::suggest},
    {"HUBORA_UPSTREAM_SUGGEST_NAVER", HUBORA_UPSTREAM_SUGGEST_NAVER, &Upstreams::suggestNaver},
    {"HUBORA_UPSTREAM_SUGGEST_BING", HUBORA_UPSTREAM_SUGGEST_BING, &Upstreams::suggestBing},
    {"HUBORA_UPSTREAM_WIKI", HUBORA_UPSTREAM_WIKI, &Upstreams::wiki},
    {"HUBORA_UPSTREAM_GEMINI", HUBORA_UPSTREAM_GEMINI, &Upstreams::gemini},
    {"HUBORA_UPSTREAM_YAHOO_CHART", HUBORA_UPSTREAM_YAHOO_CHART, &Upstreams::yahooChart},
    {"HUBORA_UPSTREAM_YAHOO_SEARCH", HUBORA_UPSTREAM_YAHOO_SEARCH, &Upstreams::yahooSearch},
    {"HUBORA_UPSTREAM_NAVER_STOCK", HUBORA_UPSTREAM_NAVER_STOCK, &Upstreams::naverStock},
    {"HUBORA_UPSTREAM_SPEEDTEST", HUBORA_UPSTREAM_SPEEDTEST, &Upstreams::speedtest},
    {"HUBORA_UPSTREAM_GITHUB", HUBORA_UPSTREAM_GITHUB, &Upstreams::github},
    {"HUBORA_UPSTREAM_UPDATE", HUBORA_UPSTREAM_UPDATE, &Upstreams::update},
    {"HUBORA_UPSTREAM_WEATHER", HUBORA_UPSTREAM_WEATHER, &Upstreams::weather},
    {"HUBORA_UPSTREAM_AIR", HUBORA_UPSTREAM_AIR, &Upstreams::air},
    {"HUBORA_UPSTREAM_GEOCODE", HUBORA_UPSTREAM_GEOCODE, &Upstreams::geocode},
};

// Calls `visit` with each comma-separated piece, trimmed.
template <typename Visit> void forEachListed(std::string_view text, Visit visit) {
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        visit(trim(text.substr(0, comma)));
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
}

} // namespace

std::vector<std::uint16_t> parsePortList(std::string_view text) {
    std::vector<std::uint16_t> ports;
    forEachListed(text, [&](std::string_view piece) {
        const auto value = parseUnsigned(piece);
        if (value && *value <= 65535)
            ports.push_back(static_cast<std::uint16_t>(*value));
    });
    return ports;
}

std::vector<std::string> parseOriginList(std::string_view text) {
    std::vector<std::string> origins;
    forEachListed(text, [&](std::string_view piece) {
        if (!piece.empty())
            origins.emplace_back(piece);
    });
    return origins;
}

AgentConfig loadConfig() {
    AgentConfig config;
    if (auto env = getEnv("HUBORA_PORTS"))
        config.ports = parsePortList(*env);
    if (config.ports.empty())
        config.ports = parsePortList(HUBORA_DEFAULT_PORTS);
    config.vendorDomain = HUBORA_VENDOR_DOMAIN;
    config.vendorDomain2 = HUBORA_VENDOR_DOMAIN_2;
    for (const auto& setting : kUpstreams) {
        auto env = getEnv(setting.env);
        config.upstreams.*setting.member = env && !env->empty() ? *env : setting.fallback;
    }
    const auto key = getEnv("HUBORA_UPDATE_PUBLIC_KEY");
    config.updatePublicKey = key && !key->empty() ? *key : HUBORA_UPDATE_PUBLIC_KEY;
    config.fetchAllow = parseAllowedEndpoints(getEnv("HUBORA_FETCH_ALLOW").value_or(""));
    config.devOrigins = parseOriginList(getEnv("HUBORA_DEV_ORIGINS").value_or(""));
    return config;
}

DataDir dataDirFromEnvironment() {
    auto base = getEnv("LOCALAPPDATA");
    if (!base || base->empty())
        base = defaultLocalDataBase();
    return DataDir(pathFromUtf8(base && !base->empty() ? *base : ".") / "Hubora");
}

} // namespace hubora
