#pragma once
// The routes of the installed programs, launching and the file views.

#include "apps/apps_context.h"
#include "server/answer.h"
#include "server/api_request.h"

namespace hubora {

// The catalog as a JSON array (cached for a minute).
Answer handleApps(ApiRequest& req, AppsContext& apps);
// ?path=<path>: the path's icon as PNG, or 404 {"error":"icon"}.
Answer handleAppIcon(ApiRequest& req, AppsContext& apps);
// ?path=<path>: shows a folder, starts a program or opens a document that exists on disk;
// 400 {"error":"path"} for anything else, 500 {"ok":false} when the launch failed.
Answer handleLaunch(ApiRequest& req, AppsContext& apps);
// ?dir=<folder>: the roots without a folder, else the folder's sub-folders and programs.
Answer handleBrowse(ApiRequest& req, AppsContext& apps);
// ?limit=<n>: the newest files of the personal folders.
Answer handleRecent(ApiRequest& req, AppsContext& apps);

} // namespace hubora
