#include "update/self_update.h"

#include "core/thread_start.h"
#include "update/installer.h"
#include "update/update_texts.h"
#include "update/version_compare.h"

#include <thread>

namespace hubora {
namespace {

// Work in memory (the usage counted since the last save) is kept before the process ends.
void endProcessAfter(Agent& agent, std::chrono::milliseconds delay) {
    std::this_thread::sleep_for(delay);
    agent.exitHooks.runAll();
    agent.update.endProcess();
}

} // namespace

ManifestCheck fetchManifest(Agent& agent) {
    return checkForUpdate(agent.gateway.http, agent.config.upstreams.update);
}

std::optional<std::string> installNewer(Agent& agent, const ManifestCheck& check) {
    if (!check.ok())
        return check.error;
    if (!isNewerVersion(check.manifest.version))
        return std::string(update_text::kUpToDate);
    return installUpdate({agent.gateway.http, agent.launcher, agent.update}, check.manifest.url,
                         check.manifest.sha256);
}

void endProcessSoon(Agent& agent, std::chrono::milliseconds delay) {
    if (!tryStartThread([&agent, delay] { endProcessAfter(agent, delay); }))
        endProcessAfter(agent, delay);
}

void runTrayUpdate(Agent& agent, const std::string& pageAddress) {
    if (!installNewer(agent, fetchManifest(agent))) {
        endProcessAfter(agent, agent.update.trayExitDelay);
        return;
    }
    agent.launcher.openWithDefaultHandler(pageAddress + "#agent");
}

} // namespace hubora
