#pragma once
// Finding the icon a web page declares for itself in its <link> tags, by the same tolerant kind
// of scan as the feed and preview scanners: broken markup still yields what can be found.

#include <optional>
#include <string>
#include <string_view>

namespace hubora {

// The href of the page's icon as written (relative addresses included, "&amp;" decoded): the
// first link whose rel holds "icon" ("icon", "shortcut icon"), else the first touch icon
// ("apple-touch-icon", "apple-touch-icon-precomposed"); nothing when the page declares neither.
std::optional<std::string> declaredIcon(std::string_view page);

} // namespace hubora
