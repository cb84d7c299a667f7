#pragma once
// A calendar feed's upcoming events. Failures are told in the answer and never cached, so the
// next request tries again.

#include "gateway/content_caches.h"
#include "gateway/gateway.h"

#include <string>

namespace hubora {

// {"events":[…]} of the calendar at `url` (http, https or webcal), {"events":[]} for any other
// address. A kept answer is used unless `fresh`; a failure is told in the answer and not kept.
SharedText upcomingEvents(Gateway& gateway, const std::string& url, bool fresh);

} // namespace hubora
