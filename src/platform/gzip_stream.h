#pragma once
// Transparent gzip decoding of a body stream: reads give decoded bytes, so every size limit
// above it counts what the body really holds.

#include "platform/http_client.h"

#include <memory>

namespace hubora {

// Wraps `encoded`; a corrupt or truncated gzip body reads as an error.
std::unique_ptr<BodyStream> gunzipStream(std::unique_ptr<BodyStream> encoded);

} // namespace hubora
