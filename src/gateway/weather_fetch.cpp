#include "gateway/weather_fetch.h"

#include "core/json_writer.h"
#include "gateway/gateway.h"
#include "gateway/json_member.h"
#include "gateway/upstream_body.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace hubora {
namespace {

constexpr std::chrono::seconds kWeatherTimeout{6};
constexpr std::string_view kWeatherAgent = "Hubora/0.1";
constexpr std::size_t kMaxCoordinateLength = 32;
constexpr std::size_t kHoursAhead = 12;

// Decimal degrees as "-37.5665" or "126.98" (no exponent, no other characters), within ±limit,
// in hundredths of a degree.
std::optional<long> hundredths(const std::optional<std::string>& text, double limit) {
    if (!text || text->empty() || text->size() > kMaxCoordinateLength)
        return std::nullopt;
    std::string_view digits = *text;
    const bool negative = digits.front() == '-';
    if (negative || digits.front() == '+')
        digits.remove_prefix(1);
    const bool decimal = !digits.empty() &&
                         digits.find_first_not_of("0123456789.") == std::string_view::npos &&
                         digits.find_first_of("0123456789") != std::string_view::npos &&
                         std::count(digits.begin(), digits.end(), '.') <= 1;
    if (!decimal)
        return std::nullopt;
    double degrees = 0;
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), degrees,
                                      std::chars_format::fixed);
    if (read.ec != std::errc() || read.ptr != digits.data() + digits.size() || !(degrees <= limit))
        return std::nullopt;
    const long value = std::lround(degrees * 100);
    return negative ? -value : value;
}

// Hundredths of a degree as the text the services are asked with: 3757 → "37.57".
std::string degreesText(long value) {
    const long whole = std::labs(value);
    std::string text = value < 0 ? "-" : "";
    text += std::to_string(whole / 100) + ".";
    text += static_cast<char>('0' + whole % 100 / 10);
    text += static_cast<char>('0' + whole % 10);
    return text;
}

// Built by appending: GCC 12 at -O3 warns falsely about "text" + std::string.
std::string coordinateQuery(const std::string& lat, const std::string& lon) {
    std::string query = "?latitude=";
    return query.append(lat).append("&longitude=").append(lon);
}

const nlohmann::json* firstOf(const nlohmann::json* list) {
    return list && list->is_array() && !list->empty() ? &(*list)[0] : nullptr;
}

std::optional<double> numberOf(const nlohmann::json* node) {
    if (!node || !node->is_number())
        return std::nullopt;
    return node->get<double>();
}

struct Hour {
    std::string time; // "HH:MM"
    double temp = 0;
    std::int64_t code = 0;
};

struct Forecast {
    double temp = 0;
    std::int64_t code = 0;
    double low = 0, high = 0;
    std::string time;
    std::vector<Hour> hours;
};

// The hour of a local time text "2026-12-16T09:15" as the hourly series names it:
// "2026-12-16T09:00".
std::string hourOf(const std::string& time) {
    constexpr std::size_t kThroughHour = 13; // "YYYY-MM-DDTHH"
    return time.size() < kThroughHour ? std::string() : time.substr(0, kThroughHour) + ":00";
}

// Up to twelve hours of the hourly series from the hour of `now` on, each as far as the series
// has all three figures for it; none when the series lacks that hour.
std::vector<Hour> hoursFrom(const nlohmann::json& doc, const std::string& now) {
    const nlohmann::json* times = memberAt(doc, {"hourly", "time"});
    const nlohmann::json* temps = memberAt(doc, {"hourly", "temperature_2m"});
    const nlohmann::json* codes = memberAt(doc, {"hourly", "weather_code"});
    std::vector<Hour> hours;
    if (!times || !times->is_array() || !temps || !temps->is_array() || !codes ||
        !codes->is_array())
        return hours;
    const std::string start = hourOf(now);
    const auto first = std::find(times->begin(), times->end(), start);
    if (start.empty() || first == times->end())
        return hours;
    for (auto at = static_cast<std::size_t>(first - times->begin());
         hours.size() < kHoursAhead && at < times->size() && at < temps->size() &&
         at < codes->size();
         ++at) {
        const auto& time = (*times)[at];
        const auto& temp = (*temps)[at];
        const auto& code = (*codes)[at];
        if (!time.is_string() || time.get_ref<const std::string&>().size() != start.size() ||
            !temp.is_number() || !code.is_number_integer())
            break;
        hours.push_back({time.get_ref<const std::string&>().substr(start.size() - 5),
                         temp.get<double>(), code.get<std::int64_t>()});
    }
    return hours;
}

// The figures of a forecast document; nothing when any of them is missing.
std::optional<Forecast> readForecast(const nlohmann::json& doc) {
    const auto temp = numberAt(doc, {"current", "temperature_2m"});
    const nlohmann::json* code = memberAt(doc, {"current", "weather_code"});
    const auto low = numberOf(firstOf(memberAt(doc, {"daily", "temperature_2m_min"})));
    const auto high = numberOf(firstOf(memberAt(doc, {"daily", "temperature_2m_max"})));
    const std::string* time = stringAt(doc, {"current", "time"});
    if (!temp || !code || !code->is_number_integer() || !low || !high || !time)
        return std::nullopt;
    return Forecast{*temp, code->get<std::int64_t>(), *low, *high, *time, hoursFrom(doc, *time)};
}

// `air` is the air-quality document when it arrived.
std::string weatherAnswer(const Forecast& forecast, const std::optional<nlohmann::json>& air) {
    std::string out;
    JsonObject answer(out);
    answer.member("temp", forecast.temp)
        .member("code", forecast.code)
        .member("min", forecast.low)
        .member("max", forecast.high)
        .member("pm10", air ? numberAt(*air, {"current", "pm10"}) : std::nullopt)
        .member("pm25", air ? numberAt(*air, {"current", "pm2_5"}) : std::nullopt)
        .member("time", forecast.time);
    JsonArray hours = answer.array("hours");
    for (const auto& hour : forecast.hours)
        hours.object()
            .member("time", hour.time)
            .member("temp", hour.temp)
            .member("code", hour.code);
    hours.close();
    answer.close();
    return out;
}

} // namespace

std::optional<Place> placeAt(const std::optional<std::string>& lat,
                             const std::optional<std::string>& lon) {
    const auto latitude = hundredths(lat, 90);
    const auto longitude = hundredths(lon, 180);
    if (!latitude || !longitude)
        return std::nullopt;
    return Place{*latitude, *longitude};
}

SharedText weatherAt(Gateway& gateway, Place at) {
    const std::string latText = degreesText(at.lat);
    const std::string lonText = degreesText(at.lon);
    const std::string key = latText + "," + lonText;
    TextCache& cache = gateway.content.weather;
    if (auto hit = cache.find(key))
        return std::move(*hit);

    const Upstreams& upstreams = gateway.upstreams;
    const std::string place = coordinateQuery(latText, lonText);
    const JsonFetch forecast = fetchJsonOrFailure(
        gateway.http,
        upstreams.weather + "/v1/forecast" + place +
            "&current=temperature_2m,weather_code&hourly=temperature_2m,weather_code"
            "&daily=temperature_2m_max,temperature_2m_min&timezone=auto&forecast_days=2",
        kWeatherAgent, kWeatherTimeout);
    if (forecast.failure)
        return shareText(failureAnswer(*forecast.failure));
    // An answer without the forecast's figures brought nothing usable.
    const auto figures = readForecast(*forecast.doc);
    if (!figures)
        return shareText(failureAnswer(kNetworkFailure));
    const JsonFetch air = fetchJsonOrFailure(
        gateway.http, upstreams.air + "/v1/air-quality" + place + "&current=pm10,pm2_5",
        kWeatherAgent, kWeatherTimeout);
    SharedText answer = shareText(weatherAnswer(*figures, air.doc));
    if (!air.failure)
        cache.store(key, answer);
    return answer;
}

} // namespace hubora
