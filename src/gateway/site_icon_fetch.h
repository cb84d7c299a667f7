#pragma once
// A site's icon for the page's shortcuts. The icon the page declares comes first, then the
// site's /favicon.ico; whatever arrives must be an image of a known kind, told from its bytes,
// and small. Every address here is named by a page, so each connection (redirects included) goes
// through the outbound policy. Icons, and pages known to have none, are kept for a day; a fetch
// that failed on the network is not kept, so the icon appears once it is back.

#include "gateway/content_caches.h"
#include "gateway/gateway.h"

#include <memory>
#include <string>

namespace hubora {

// The icon of the site of the page at `url`, shared with the cache; nothing for an address that
// is not http(s) or a site without a usable icon.
std::shared_ptr<const SiteIcon> siteIcon(Gateway& gateway, const std::string& url);

} // namespace hubora
