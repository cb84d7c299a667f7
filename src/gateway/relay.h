#pragma once
// The pass-through answer of the search relays and the generative-text proxy.

#include "platform/http_client.h"
#include "server/answer.h"

namespace hubora {

// Transport failure: 502 {"error":"upstream"}. A response: its body unchanged (after gzip
// decoding and UTF-8 repair; {} when it cannot be read) with "200 OK" below 400, else "<N> Error".
Answer relayUpstream(UpstreamResult& result);

} // namespace hubora
