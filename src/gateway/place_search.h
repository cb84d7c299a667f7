#pragma once
// Places whose name matches the text, with their coordinates, for choosing where the weather is
// shown. Korean names are asked for; a failed search is told rather than passed off as "no such
// place".

#include "gateway/gateway.h"

#include <string>

namespace hubora {

// At most eight places named like `q` as a JSON array, [] for a blank text or no match; a
// failed search is {"error":"network"} or {"error":"http","status":N}.
std::string placesNamed(Gateway& gateway, const std::string& q);

} // namespace hubora
