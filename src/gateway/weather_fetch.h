#pragma once
// The current weather, today's low and high and the fine-dust readings for a place, from the
// forecast and air-quality services. Places closer than about a kilometre share one answer for
// ten minutes. A failed forecast is told; a failed air-quality reading only leaves the dust
// figures empty, and such an answer is not kept, so the readings return with the service.

#include "gateway/gateway.h"

#include <optional>
#include <string>

namespace hubora {

// A place in hundredths of a degree: the services are asked, and their answers kept, at this
// precision, so places closer than about a kilometre share one answer.
struct Place {
    long lat = 0;
    long lon = 0;
};

// The place named by decimal degrees such as "37.5665" and "-126.98" (no exponent, nothing
// else), within ±90 and ±180; nothing for anything else.
std::optional<Place> placeAt(const std::optional<std::string>& lat,
                             const std::optional<std::string>& lon);

// {"temp":…,"code":…,"min":…,"max":…,"pm10":…,"pm25":…,"time":"…"} at `at`; the dust figures
// are null without a reading. A failed forecast is {"error":"network"} or
// {"error":"http","status":N}; it is not kept, nor is an answer whose dust reading failed.
SharedText weatherAt(Gateway& gateway, Place at);

} // namespace hubora
