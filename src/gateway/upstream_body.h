#pragma once
// Reading an upstream response's body the ways the content routes need, and the one-call JSON
// fetch most of them use. Sizes count decoded bytes.

#include "gateway/fetch_failure.h"
#include "platform/http_client.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hubora {

inline constexpr std::size_t kTextCap = 10 * 1024 * 1024;

// The whole body as valid UTF-8; nothing for a transport failure, a read error, a passed
// deadline or a body over kTextCap.
std::optional<std::string> readText(UpstreamResult& result);

// The body up to `limit` bytes as valid UTF-8; the rest is never read, and a read error ends
// the reading with what was read.
std::string readCapped(UpstreamResult& result, std::size_t limit);

// The body parsed as one JSON document (invalid UTF-8 repaired first, control characters dropped
// from its texts). Bounded like readText:
// an upstream must not make the agent buffer without limit; nor nest it deeper than
// kFetchedJsonDepth levels.
std::optional<nlohmann::json> readJson(UpstreamResult& result);

// GET `url` of a configured service (its first hop is trusted) with that user agent and
// time-out; the document of a success, else nothing.
std::optional<nlohmann::json> fetchJson(HttpClient& http, std::string url,
                                        std::string_view userAgent,
                                        std::chrono::milliseconds timeout);

// The document of a configured service's answer, or how fetching it failed: a body that cannot
// be read or parsed counts as a transport failure, since nothing usable arrived.
struct JsonFetch {
    std::optional<nlohmann::json> doc;
    std::optional<FetchFailure> failure;
};
JsonFetch fetchJsonOrFailure(HttpClient& http, std::string url, std::string_view userAgent,
                             std::chrono::milliseconds timeout);

// The whole body as it arrived (decoded from gzip, not repaired as text), or how reading it
// ended otherwise: a body over `limit` bytes is never read further; a read error or a passed
// deadline is a failure.
struct BodyBytes {
    enum class End { Whole, TooLong, Failed };
    End end = End::Failed;
    std::string bytes; // the body when it arrived whole
};
BodyBytes readBytes(UpstreamResult& result, std::size_t limit);

} // namespace hubora
