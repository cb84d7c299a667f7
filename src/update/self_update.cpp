#include "update/self_update.h"

#include "core/thread_start.h"
#include "platform/agent_log.h"
#include "update/installer.h"
#include "update/update_texts.h"
#include "update/version_compare.h"

#include <thread>

namespace hubora {
namespace {

// Work in memory (the usage counted since the last save) is kept before the process ends.
void endProcessAfter(UpdateContext& update, std::chrono::milliseconds delay) {
    std::this_thread::sleep_for(delay);
    update.exitHooks.runAll();
    update.self.end();
}

} // namespace

ManifestCheck fetchManifest(UpdateContext& update) {
    ManifestCheck check = checkForUpdate(update.http, update.upstreams.update, update.publicKey);
    if (check.ok())
        logInfo("update", "checked: version " + check.manifest.version + " is published");
    else
        logWarning("update", "check failed: " + check.error);
    return check;
}

std::optional<std::string> installNewer(UpdateContext& update, const ManifestCheck& check) {
    if (!check.ok())
        return check.error;
    if (!isNewerVersion(check.manifest.version))
        return std::string(update_text::kUpToDate);
    const UpdateManifest& m = check.manifest;
    auto failure = installUpdate({update.http, update.launcher, update.self, update.setup},
                                 {m.url, m.sha256, m.version});
    if (failure)
        logWarning("update", "version " + m.version + " not installed: " + *failure);
    else
        logInfo("update", "version " + m.version +
                              " downloaded and verified; the replacement script is started");
    return failure;
}

void endProcessSoon(UpdateContext& update, std::chrono::milliseconds delay) {
    if (!tryStartThread([&update, delay] { endProcessAfter(update, delay); }))
        endProcessAfter(update, delay);
}

} // namespace hubora
