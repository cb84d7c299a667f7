#include "shell/shell_routes.h"

#include "core/json_writer.h"
#include "server/answers.h"
#include "shell/agent_version.h"
#include "shell/desktop_settings.h"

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

void handleAgent(ApiRequest &req, Agent &agent) {
    answerJson(req, status::kOk,
               agentAnswer(agent.desktopSettings.trayHidden(), agent.desktopSettings.autostart()));
}

void handleQuit(ApiRequest &req, Agent &agent) {
    // The answer is on its way before the loop hears of the end; during start-up, before the
    // loop exists, nothing ends.
    answerJson(req, status::kOk, R"({"ok":true})");
    agent.tray.post(kEndAgent);
}

void handleTray(ApiRequest &req, Agent &agent) {
    const auto show = req.param("show");
    const bool shown = !show || isOnWord(*show);
    agent.desktopSettings.setTrayHidden(!shown);
    agent.tray.post(shown ? kShowIcon : kHideIcon);
    answerJson(req, status::kOk, shown ? R"({"trayHidden":false})" : R"({"trayHidden":true})");
}

void handleAutostart(ApiRequest &req, Agent &agent) {
    if (const auto on = req.param("on"))
        agent.desktopSettings.setAutostart(isOnWord(*on));
    answerJson(req, status::kOk,
               agent.desktopSettings.autostart() ? R"({"autostart":true})"
                                                 : R"({"autostart":false})");
}

} // namespace hubora
