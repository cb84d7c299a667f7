#pragma once
// A one-paragraph encyclopedia answer in two steps: the best-matching title, then its summary.
// Never fails: anything unexpected gives {}.

#include "core/agent.h"

#include <string>

namespace hubora {

// {"extract":…,"thumbnail":…,"title":…,"url":…} of the article that best matches `q`; {} for a
// blank text or anything unexpected.
std::string wikiSummary(Agent& agent, const std::string& q);

} // namespace hubora
