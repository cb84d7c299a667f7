#include "shell/shell_routes.h"

#include "server/answers.h"
#include "shell/agent_version.h"
#include "shell/desktop_settings.h"

namespace hubora {
namespace {

std::string_view jsonBool(bool b) {
    return b ? "true" : "false";
}

} // namespace

void handleAgent(ApiRequest &req, Agent &agent) {
    std::string body = R"({"trayHidden":)";
    body.append(jsonBool(isTrayHidden(agent.dataDir)))
        .append(R"(,"autostart":)")
        .append(jsonBool(isAutostartEnabled(agent.registry)))
        .append(R"(,"version":")")
        .append(kAgentVersion)
        .append(R"("})");
    answerJson(req, status::kOk, body);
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
    setTrayHidden(agent.dataDir, !shown);
    agent.tray.post(shown ? kShowIcon : kHideIcon);
    answerJson(req, status::kOk, shown ? R"({"trayHidden":false})" : R"({"trayHidden":true})");
}

void handleAutostart(ApiRequest &req, Agent &agent) {
    if (const auto on = req.param("on"))
        setAutostart(agent.registry, isOnWord(*on));
    answerJson(req, status::kOk,
               isAutostartEnabled(agent.registry) ? R"({"autostart":true})"
                                                  : R"({"autostart":false})");
}

} // namespace hubora
