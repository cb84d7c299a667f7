#pragma once
// Query completions for the search box, from the suggestion service of the engine the page
// searches with, reduced to a plain array of at most ten strings. Never fails: anything
// unexpected gives [].

#include "gateway/gateway.h"

#include <string>
#include <string_view>

namespace hubora {

// At most ten completions of `q` from `engine`'s service ("google", "naver", "daum", "bing"; any
// other word asks Google's) as a JSON array of strings; [] for a blank text or anything
// unexpected.
std::string suggestionsFor(Gateway& gateway, const std::string& q, std::string_view engine);

} // namespace hubora
