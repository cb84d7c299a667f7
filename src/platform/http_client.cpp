#include "platform/http_client.h"

#include "core/loggable_address.h"
#include "core/text.h"
#include "platform/agent_log.h"
#include "platform/gzip_stream.h"

#include <algorithm>

namespace hubora {
namespace {

bool hasHeader(const std::vector<HttpHeader>& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const HttpHeader& h) { return asciiLower(h.name) == name; });
}

struct DefaultHeader {
    std::string_view lowerName;
    std::string_view name;
    std::string_view value;
};

// Only gzip is asked for: it is the one coding decoded below on every platform.
constexpr DefaultHeader kDefaults[] = {
    {"accept", "Accept", "*/*"},
    {"accept-encoding", "accept-encoding", "gzip"},
    {"user-agent", "User-Agent", kDefaultUserAgent},
};

OutboundRequest withDefaults(const OutboundRequest& request) {
    OutboundRequest prepared = request;
    for (const auto& d : kDefaults)
        if (!hasHeader(request.headers, d.lowerName))
            prepared.headers.push_back({std::string(d.name), std::string(d.value)});
    return prepared;
}

// A line break in a header would let a value add headers of its own.
bool headersAreClean(const std::vector<HttpHeader>& headers) {
    constexpr std::string_view kBreaks("\r\n\0", 3);
    return std::all_of(headers.begin(), headers.end(), [&](const HttpHeader& h) {
        return h.name.find_first_of(kBreaks) == std::string::npos &&
               h.value.find_first_of(kBreaks) == std::string::npos;
    });
}

bool isGzip(const UpstreamResult& result) {
    const auto coding = result.header("content-encoding");
    if (!coding)
        return false;
    const std::string lower = asciiLower(trim(*coding));
    return lower == "gzip" || lower == "x-gzip";
}

// Every outbound failure passes here, so this one line is the whole record of them: the route
// that asked, the scheme and host only (paths and queries can hold private tokens), and how it
// failed.
void logFailure(const OutboundRequest& request, const UpstreamResult& result, bool timedOut) {
    std::string what = std::string(currentLogRoute()) + " " + loggableAddress(request.url) + " ";
    if (result.kind == UpstreamResult::Kind::StatusFailure)
        what += "http " + std::to_string(result.status);
    else if (timedOut)
        what += "time-out";
    else
        what += "network: " + result.failure;
    logWarning("upstream", what);
}

} // namespace

std::optional<std::string_view> UpstreamResult::header(std::string_view name) const {
    const std::string lower = asciiLower(name);
    for (const auto& h : headers)
        if (asciiLower(h.name) == lower)
            return h.value;
    return std::nullopt;
}

UpstreamResult HttpClient::send(const OutboundRequest& request) {
    const auto deadline = std::chrono::steady_clock::now() + request.timeout;
    if (!headersAreClean(request.headers)) {
        UpstreamResult refused;
        refused.failure = "invalid header";
        logFailure(request, refused, false);
        return refused;
    }
    UpstreamResult result = transfer(withDefaults(request), deadline);
    if (result.transportFailed()) {
        logFailure(request, result, std::chrono::steady_clock::now() >= deadline);
        return result;
    }
    if (isGzip(result))
        result.body = gunzipStream(std::move(result.body));
    result.kind =
        result.status >= 400 ? UpstreamResult::Kind::StatusFailure : UpstreamResult::Kind::Success;
    if (result.kind == UpstreamResult::Kind::StatusFailure)
        logFailure(request, result, false);
    return result;
}

} // namespace hubora
