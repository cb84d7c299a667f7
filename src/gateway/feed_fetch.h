#pragma once
// Feeds and preview images fetched for the page. What was found is cached; a failed fetch is
// told in the answer and not cached, so a feed or page that comes back is seen at the next
// request.

#include "gateway/content_caches.h"
#include "gateway/gateway.h"

#include <string>

namespace hubora {

// {"items":[…]} of the feed at `url`, {"items":[]} for an address that is not http(s); a failed
// fetch is told after the items and not kept.
SharedText feedItems(Gateway& gateway, const std::string& url);

// {"image":"…"}: the preview image of the page at `url`, "" when it has none; a failed fetch is
// told after the image and not kept.
SharedText previewImage(Gateway& gateway, const std::string& url);

} // namespace hubora
