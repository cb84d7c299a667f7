#pragma once
// Watch-list prices from the chart API, one symbol after another, each remembered for 30 s
// (a symbol without a price is remembered too, so a bad symbol costs one fetch per 30 s).

#include "gateway/gateway.h"

#include <string>
#include <string_view>

namespace hubora {

// [{"symbol":…,"price":…,"prevClose":…,"currency":…},…] for the symbols of the comma-separated
// list that look like symbols (at most 15); those without a price are left out.
std::string quotesJson(Gateway& gateway, std::string_view symbols);

} // namespace hubora
