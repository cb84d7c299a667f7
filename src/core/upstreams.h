#pragma once
// Where each outside service is reached: a scheme and authority, without a trailing slash.

#include <string>

namespace hubora {

struct Upstreams {
    std::string naver, kakao, suggest, wiki, gemini, yahooChart, yahooSearch, naverStock, speedtest,
        github, update, weather, air, geocode, suggestNaver, suggestBing;
};

} // namespace hubora
