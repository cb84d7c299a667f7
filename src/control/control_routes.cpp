#include "control/control_routes.h"

#include "control/clean_up.h"
#include "control/startup_entries.h"
#include "control/system_commands.h"
#include "control/system_tools.h"

namespace hubora {

Answer handleCleanScan(ApiRequest&, ControlContext& control) {
    return jsonAnswer(status::kOk, renderScan(scanForCleanUp(control.desktop)));
}

Answer handleCleanRun(ApiRequest& req, ControlContext& control) {
    const CleanTargets targets = cleanTargetsFrom(req.param("targets"));
    return jsonAnswer(status::kOk,
                      renderCleanResult(runCleanUp(control.desktop, control.processes, targets)));
}

Answer handleSystemCommand(ApiRequest& req, ControlContext& control) {
    return outcomeAnswer(
        runSystemCommand(control.desktop, req.path(), req.param("cmd").value_or("")));
}

Answer handleOpen(ApiRequest& req, ControlContext& control) {
    return outcomeAnswer(openToolNamed(control.desktop, req.param("target").value_or("")));
}

namespace {

StartupFolders startupFolders(ControlContext& control) {
    return startupFoldersFromEnvironment(control.programSources.freedesktopPlaces());
}

} // namespace

Answer handleStartup(ApiRequest&, ControlContext& control) {
    return jsonAnswer(status::kOk, renderStartupEntries(listStartupEntries(
                                       control.registry, startupFolders(control))));
}

Answer handleStartupToggle(ApiRequest& req, ControlContext& control) {
    return outcomeAnswer(toggleStartupEntry(
        control.registry, startupFolders(control), req.param("source").value_or(""),
        req.param("name").value_or(""), isSwitchOn(req.param("on"))));
}

} // namespace hubora
