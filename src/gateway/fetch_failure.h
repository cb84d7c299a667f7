#pragma once
// How the content routes tell a failed fetch inside their "200 OK" answer, after the route's
// usual members: "error":"network" for a transport failure (a refused address included), or
// "error":"http","status":N for an upstream status N of 400 or more. A told failure is never
// cached, so the next request fetches again.

#include "platform/http_client.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hubora {

struct FetchFailure {
    std::uint16_t status = 0; // 0: the transport failed
};

inline constexpr FetchFailure kNetworkFailure{};

// How `result` failed; nothing for a success.
std::optional<FetchFailure> fetchFailure(const UpstreamResult& result);

// `answer`, a JSON object, with the failure's members appended:
// {"items":[]} → {"items":[],"error":"http","status":404}.
std::string withFailure(std::string_view answer, FetchFailure failure);

// The failure on its own, for routes whose answer has nothing else to say:
// {"error":"network"} or {"error":"http","status":404}.
std::string failureAnswer(FetchFailure failure);

} // namespace hubora
