#pragma once
// /v1/background: a picture of the user's choosing behind the start page, kept in the data
// folder.

#include "server/answer.h"
#include "server/api_request.h"
#include "settings/settings_context.h"

namespace hubora {

// POST with a PNG, JPEG or WebP picture's bytes (at most 16 MiB) stores it and answers
// {"ok":true}; a body that is none of those answers {"ok":false} and changes nothing; an empty
// body removes the picture. Any other method serves the picture typed by its bytes, not cached
// without asking, or 404 {"error":"background"} when there is none.
Answer handleBackground(ApiRequest& req, SettingsContext& settings);

} // namespace hubora
