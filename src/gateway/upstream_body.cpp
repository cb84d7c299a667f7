#include "gateway/upstream_body.h"

#include "core/json_check.h"
#include "core/outside_text.h"
#include "core/text.h"

#include <vector>

namespace hubora {
namespace {

constexpr std::size_t kReadChunk = 16384;

// Reads until the end, `limit` bytes or a read error; tells whether the body ended cleanly
// within the limit.
bool readUpTo(UpstreamResult& result, std::size_t limit, std::string& out) {
    if (!result.body)
        return false;
    std::vector<char> chunk(kReadChunk);
    while (out.size() < limit) {
        const long n = result.body->read(chunk.data(), std::min(chunk.size(), limit - out.size()));
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.append(chunk.data(), static_cast<std::size_t>(n));
    }
    return false;
}

// Every text of the document loses its control characters, whichever of them a route passes
// on. A walk with a list of its own, not a recursion.
void dropControlsFromTexts(nlohmann::json& doc) {
    std::vector<nlohmann::json*> pending{&doc};
    while (!pending.empty()) {
        nlohmann::json& node = *pending.back();
        pending.pop_back();
        if (node.is_string())
            dropControls(node.get_ref<std::string&>());
        else if (node.is_structured())
            for (auto& child : node)
                pending.push_back(&child);
    }
}

} // namespace

std::optional<std::string> readText(UpstreamResult& result) {
    const BodyBytes body = readBytes(result, kTextCap);
    if (body.end != BodyBytes::End::Whole)
        return std::nullopt;
    return toValidUtf8(body.bytes);
}

std::string readCapped(UpstreamResult& result, std::size_t limit) {
    std::string bytes;
    readUpTo(result, limit, bytes);
    return toValidUtf8(bytes);
}

std::optional<nlohmann::json> readJson(UpstreamResult& result) {
    const auto text = readText(result);
    if (!text)
        return std::nullopt;
    auto doc = parseJson(*text, kFetchedJsonDepth);
    if (doc)
        dropControlsFromTexts(*doc);
    return doc;
}

std::optional<nlohmann::json> fetchJson(HttpClient& http, std::string url,
                                        std::string_view userAgent,
                                        std::chrono::milliseconds timeout) {
    return fetchJsonOrFailure(http, std::move(url), userAgent, timeout).doc;
}

JsonFetch fetchJsonOrFailure(HttpClient& http, std::string url, std::string_view userAgent,
                             std::chrono::milliseconds timeout) {
    OutboundRequest request;
    request.url = std::move(url);
    request.headers.push_back({"User-Agent", std::string(userAgent)});
    request.timeout = timeout;
    request.trustFirstHop = true;
    auto result = http.send(request);
    if (auto failure = fetchFailure(result))
        return {std::nullopt, failure};
    auto doc = readJson(result);
    if (!doc)
        return {std::nullopt, kNetworkFailure};
    return {std::move(doc), std::nullopt};
}

BodyBytes readBytes(UpstreamResult& result, std::size_t limit) {
    BodyBytes body;
    // One byte past the limit tells a body of exactly the limit from a longer one.
    const bool ended = readUpTo(result, limit + 1, body.bytes);
    if (body.bytes.size() > limit)
        body.end = BodyBytes::End::TooLong;
    else if (ended)
        body.end = BodyBytes::End::Whole;
    if (body.end != BodyBytes::End::Whole)
        body.bytes.clear();
    return body;
}

} // namespace hubora
