#pragma once
// Query completions for the search box, reduced to a plain array of at most ten strings. Never
// fails: anything unexpected gives [].

#include "gateway/gateway.h"

#include <string>

namespace hubora {

// At most ten completions of `q` as a JSON array of strings; [] for a blank text or anything
// unexpected.
std::string suggestionsFor(Gateway& gateway, const std::string& q);

} // namespace hubora
