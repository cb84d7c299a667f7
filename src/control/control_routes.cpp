#include "control/control_routes.h"

#include "control/clean_up.h"
#include "control/startup_entries.h"
#include "control/system_commands.h"
#include "control/system_tools.h"

namespace hubora {

Answer handleCleanScan(ApiRequest&, Agent& agent) {
    return jsonAnswer(status::kOk, renderScan(scanForCleanUp(agent.desktop)));
}

Answer handleCleanRun(ApiRequest& req, Agent& agent) {
    const CleanTargets targets = cleanTargetsFrom(req.param("targets"));
    return jsonAnswer(status::kOk,
                      renderCleanResult(runCleanUp(agent.desktop, agent.processes, targets)));
}

Answer handleSystemCommand(ApiRequest& req, Agent& agent) {
    return outcomeAnswer(
        runSystemCommand(agent.desktop, req.path(), req.param("cmd").value_or("")));
}

Answer handleOpen(ApiRequest& req, Agent& agent) {
    return outcomeAnswer(
        openSystemTool(agent.launcher, agent.desktop, req.param("target").value_or("")));
}

Answer handleStartup(ApiRequest&, Agent& agent) {
    return jsonAnswer(status::kOk, renderStartupEntries(listStartupEntries(
                                       agent.registry, startupFoldersFromEnvironment())));
}

Answer handleStartupToggle(ApiRequest& req, Agent& agent) {
    return outcomeAnswer(toggleStartupEntry(agent.registry, req.param("source").value_or(""),
                                            req.param("name").value_or(""),
                                            isSwitchOn(req.param("on"))));
}

} // namespace hubora
