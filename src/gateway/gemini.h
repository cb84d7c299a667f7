#pragma once
// The generative-text proxy: the page's request document goes to the model as is, the answer
// comes back as is. The key travels only in the outbound URL, never in an answer.

#include "gateway/gateway.h"
#include "platform/http_client.h"

#include <string>
#include <string_view>

namespace hubora {

// Sends `document` to `model` (the default model when empty) with `key`.
UpstreamResult askGemini(Gateway& gateway, std::string model, std::string_view key,
                         std::string document);

// The answer's body when the model could not be reached: the client's description of the
// failure, which never holds the URL and so never the key.
std::string geminiFailureBody(std::string detail);

} // namespace hubora
