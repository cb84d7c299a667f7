#include "shell/shell_routes.h"

#include "core/agent_version.h"
#include "core/json_writer.h"
#include "platform/agent_log.h"
#include "server/answer.h"
#include "shell/desktop_settings.h"
#include "shell/wallpaper.h"

namespace hubora {
namespace {

std::string agentAnswer(bool trayHidden, bool autostart) {
    std::string out;
    out.reserve(64);
    JsonObject(out)
        .member("trayHidden", trayHidden)
        .member("autostart", autostart)
        .member("version", kAgentVersion);
    return out;
}

} // namespace

Answer handleAgent(ApiRequest&, ShellContext& shell) {
    return jsonAnswer(status::kOk, agentAnswer(shell.desktopSettings.trayHidden(),
                                               shell.desktopSettings.autostart()));
}

Answer handleQuit(ApiRequest&, ShellContext& shell) {
    // The answer is on its way before the loop hears of the end; during start-up, before the
    // loop exists, nothing ends.
    Answer answer = jsonAnswer(status::kOk, R"({"ok":true})");
    answer.after = [&shell] {
        logInfo("shell", "quit asked through /v1/quit");
        shell.tray.post(kEndAgent);
    };
    return answer;
}

Answer handleTray(ApiRequest& req, ShellContext& shell) {
    const auto show = req.param("show");
    const bool shown = !show || isOnWord(*show);
    shell.desktopSettings.setTrayHidden(!shown);
    shell.tray.post(shown ? kShowIcon : kHideIcon);
    return shown ? jsonAnswer(status::kOk, R"({"trayHidden":false})")
                 : jsonAnswer(status::kOk, R"({"trayHidden":true})");
}

Answer handleAutostart(ApiRequest& req, ShellContext& shell) {
    if (const auto on = req.param("on"))
        shell.desktopSettings.setAutostart(isOnWord(*on));
    return shell.desktopSettings.autostart() ? jsonAnswer(status::kOk, R"({"autostart":true})")
                                             : jsonAnswer(status::kOk, R"({"autostart":false})");
}

Answer handleWallpaper(ApiRequest&, ShellContext& shell) {
    auto wallpaper = readWallpaper(shell.desktop);
    if (!wallpaper)
        return jsonAnswer(status::kNotFound, R"({"error":"wallpaper"})");
    // The wallpaper is changed from the system's settings, so the browser must ask again.
    return imageAnswer(wallpaper->contentType, "no-cache", std::move(wallpaper->bytes));
}

} // namespace hubora
