#pragma once
// /v1/data: the start page's settings document, kept opaque in data.json.

#include "server/answer.h"
#include "server/api_request.h"
#include "settings/settings_context.h"

#include <cstddef>

namespace hubora {

inline constexpr std::size_t kDataDocumentMax = 8 * 1024 * 1024;
inline constexpr std::size_t kDataDocumentDepth = 128;

// POST stores the body (one JSON value, 1 to 8 MiB after trimming), unless If-Match names
// another revision than the stored one (412 {"ok":false,"error":"changed"}); any other method
// returns the stored document, or {} without one, or 304 when If-None-Match names its revision.
// Every answer about a document carries that document's revision as its ETag.
Answer handleData(ApiRequest& req, SettingsContext& settings);

} // namespace hubora
