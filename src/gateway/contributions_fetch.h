#pragma once
// A user's contribution graph, scraped from the public contributions page and kept for an hour.
// A failed fetch is told in the answer and not kept.

#include "gateway/content_caches.h"
#include "gateway/gateway.h"

#include <string>

namespace hubora {

// {"days":[…],"total":"…"} of `user`, empty for a name that cannot be a user's; a failed fetch
// (a final redirect among them) is told after the members and not kept.
SharedText contributionGraph(Gateway& gateway, const std::string& user);

} // namespace hubora
