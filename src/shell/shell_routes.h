#pragma once
// The desktop-shell routes: the agent's status, ending it, its two desktop settings and the
// wallpaper.

#include "server/answer.h"
#include "server/api_request.h"
#include "shell/shell_context.h"

namespace hubora {

// {"trayHidden":H,"autostart":A,"version":"…"}
Answer handleAgent(ApiRequest& req, ShellContext& shell);
// Answers, then asks the main thread to end the agent.
Answer handleQuit(ApiRequest& req, ShellContext& shell);
// ?show=<v>: shows (absent, "true", "1") or hides the icon and stores the choice.
Answer handleTray(ApiRequest& req, ShellContext& shell);
// ?on=<v>: switches start-with-Windows; without it only reports.
Answer handleAutostart(ApiRequest& req, ShellContext& shell);
// The wallpaper's picture with the type its bytes show, or 404 {"error":"wallpaper"} when there
// is none that can be shown.
Answer handleWallpaper(ApiRequest& req, ShellContext& shell);

} // namespace hubora
