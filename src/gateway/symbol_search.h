#pragma once
// Free text to candidate symbols: Latin text through the symbol search, Hangul text through the
// built-in crypto table and the Korean stock look-up. Never fails: failures only shorten the list.

#include "gateway/gateway.h"

#include <string>

namespace hubora {

// [{"exch":…,"name":…,"symbol":…},…]: Latin text through the symbol search, Hangul text through
// the built-in crypto table and the Korean stock look-up; [] for a blank text.
std::string symbolsMatching(Gateway& gateway, const std::string& q);

} // namespace hubora
