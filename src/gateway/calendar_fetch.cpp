#include "gateway/calendar_fetch.h"

#include "gateway/fetch_failure.h"
#include "gateway/gateway.h"
#include "gateway/ics_reader.h"
#include "gateway/upstream_body.h"
#include "gateway/web_address.h"

namespace hubora {
namespace {

constexpr std::string_view kCalendarAgent = "Hubora/0.1";
constexpr std::chrono::seconds kCalendarTimeout{10};
constexpr std::size_t kCalendarCap = 2'000'000;
constexpr std::string_view kWebcal = "webcal://";

constexpr std::string_view kNoEvents = R"({"events":[]})";
constexpr std::string_view kNotCalendar = R"({"events":[],"error":"notics"})";

bool isCalendarAddress(std::string_view url) {
    return isHttpAddress(url) || url.starts_with(kWebcal);
}

// Calendar services publish webcal:// links for the same feed over HTTPS.
std::string fetchAddress(std::string url) {
    if (const std::size_t at = url.find(kWebcal); at != std::string::npos)
        url.replace(at, kWebcal.size(), "https://");
    return url;
}

std::string fetchCalendar(Gateway& gateway, const std::string& url) {
    OutboundRequest request;
    request.url = url;
    request.headers.push_back({"User-Agent", std::string(kCalendarAgent)});
    request.timeout = kCalendarTimeout;
    UpstreamResult result = gateway.http.send(request);
    if (const auto failure = fetchFailure(result))
        return withFailure(kNoEvents, *failure);
    const std::string text = readCapped(result, kCalendarCap);
    if (text.find("BEGIN:VCALENDAR") == std::string::npos)
        return std::string(kNotCalendar);
    const LocalClock& clock = gateway.localClock;
    const LocalDateTime now = clock.now();
    const CalendarContext context{{now.year, now.month, now.day}, clock.toLocal};
    return calendarAnswer(readEvents(unfoldLines(text), context));
}

} // namespace

SharedText upcomingEvents(Gateway& gateway, const std::string& url, bool fresh) {
    if (!isCalendarAddress(url))
        return shareText(std::string(kNoEvents));
    const std::string address = fetchAddress(url);
    TextCache& cache = gateway.content.calendars;
    if (!fresh)
        if (auto hit = cache.find(address))
            return std::move(*hit);
    SharedText answer = shareText(fetchCalendar(gateway, address));
    if (answer->find(R"("error")") == std::string::npos)
        cache.store(address, answer);
    return answer;
}

} // namespace hubora
