#pragma once
// The desktop wallpaper as the page's background.

#include "core/agent.h"
#include "server/answer.h"
#include "server/api_request.h"

namespace hubora {

// The wallpaper's picture with the type its bytes show, or 404 {"error":"wallpaper"} when there
// is none that can be shown.
Answer handleWallpaper(ApiRequest& req, Agent& agent);

} // namespace hubora
