#include "shell/shell_routes.h"

#include "server/answer.h"
#include "shell/agent_version.h"
#include "shell/desktop_settings.h"
#include "shell/wallpaper.h"

namespace hubora {
namespace {

std::string_view jsonBool(bool b) {
    return b ? "true" : "false";
}

} // namespace

Answer handleAgent(ApiRequest&, Agent& agent) {
    std::string body = R"({"trayHidden":)";
    body.append(jsonBool(agent.desktopSettings.trayHidden()))
        .append(R"(,"autostart":)")
        .append(jsonBool(agent.desktopSettings.autostart()))
        .append(R"(,"version":")")
        .append(kAgentVersion)
        .append(R"("})");
    return jsonAnswer(status::kOk, std::move(body));
}

Answer handleQuit(ApiRequest&, Agent& agent) {
    // The answer is on its way before the loop hears of the end; during start-up, before the
    // loop exists, nothing ends.
    Answer answer = jsonAnswer(status::kOk, R"({"ok":true})");
    answer.after = [&agent] { agent.tray.post(kEndAgent); };
    return answer;
}

Answer handleTray(ApiRequest& req, Agent& agent) {
    const auto show = req.param("show");
    const bool shown = !show || isOnWord(*show);
    agent.desktopSettings.setTrayHidden(!shown);
    agent.tray.post(shown ? kShowIcon : kHideIcon);
    return shown ? jsonAnswer(status::kOk, R"({"trayHidden":false})")
                 : jsonAnswer(status::kOk, R"({"trayHidden":true})");
}

Answer handleAutostart(ApiRequest& req, Agent& agent) {
    if (const auto on = req.param("on"))
        agent.desktopSettings.setAutostart(isOnWord(*on));
    return agent.desktopSettings.autostart() ? jsonAnswer(status::kOk, R"({"autostart":true})")
                                             : jsonAnswer(status::kOk, R"({"autostart":false})");
}

Answer handleWallpaper(ApiRequest&, Agent& agent) {
    auto wallpaper = readWallpaper(agent.desktop);
    if (!wallpaper)
        return jsonAnswer(status::kNotFound, R"({"error":"wallpaper"})");
    // The wallpaper is changed from the system's settings, so the browser must ask again.
    return imageAnswer(wallpaper->contentType, "no-cache", std::move(wallpaper->bytes));
}

} // namespace hubora
