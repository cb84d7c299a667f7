#pragma once
// A one-paragraph encyclopedia answer in two steps: the best-matching title, then its summary.
// Never fails: anything unexpected gives {}.

#include "gateway/gateway.h"

#include <string>

namespace hubora {

// {"extract":…,"thumbnail":…,"title":…,"url":…} of the article that best matches `q`; {} for a
// blank text or anything unexpected.
std::string wikiSummary(Gateway& gateway, const std::string& q);

} // namespace hubora
