#include "update/update_routes.h"

#include "core/json_text.h"
#include "core/text.h"
#include "core/thread_start.h"
#include "server/answer.h"
#include "shell/agent_version.h"
#include "update/installer.h"
#include "update/update_manifest.h"
#include "update/update_texts.h"
#include "update/version_compare.h"

#include <thread>

namespace hubora {
namespace {

ManifestCheck fetchManifest(Agent& agent) {
    return checkForUpdate(agent.gateway.http, agent.config.upstreams.update);
}

// The manifest's build, when it is newer and carries a digest; else the failure text.
std::optional<std::string> installNewer(Agent& agent, const ManifestCheck& check) {
    if (!check.ok())
        return check.error;
    if (!isNewerVersion(check.manifest.version))
        return std::string(update_text::kUpToDate);
    return installUpdate({agent.gateway.http, agent.launcher, agent.update}, check.manifest.url,
                         check.manifest.sha256);
}

// Work in memory (the usage counted since the last save) is kept before the process ends.
void endProcessAfter(Agent& agent, std::chrono::milliseconds delay) {
    std::this_thread::sleep_for(delay);
    agent.exitHooks.runAll();
    agent.update.endProcess();
}

std::string errorText(std::string_view text) {
    return jsonString(toValidUtf8(text));
}

} // namespace

Answer handleUpdateCheck(ApiRequest&, Agent& agent) {
    const ManifestCheck check = fetchManifest(agent);
    if (!check.ok())
        return jsonAnswer(status::kOk, R"({"error":)" + errorText(check.error) + "}");
    const UpdateManifest& m = check.manifest;
    std::string body = R"({"available":)";
    body.append(isNewerVersion(m.version) ? "true" : "false")
        .append(R"(,"current":)")
        .append(jsonString(kAgentVersion))
        .append(R"(,"latest":)")
        .append(jsonString(m.version))
        .append(R"(,"notes":)")
        .append(jsonString(m.notes))
        .append(R"(,"url":)")
        .append(jsonString(m.url))
        .append("}");
    return jsonAnswer(status::kOk, std::move(body));
}

Answer handleUpdateRun(ApiRequest&, Agent& agent) {
    const ManifestCheck check = fetchManifest(agent);
    if (const auto failure = installNewer(agent, check))
        return jsonAnswer(status::kOk, R"({"error":)" + errorText(*failure) + R"(,"ok":false})");
    Answer answer = jsonAnswer(status::kOk, R"({"ok":true,"version":)" +
                                                jsonString(check.manifest.version) + "}");
    // Once the answer is out; without a thread this one waits out the delay itself.
    answer.after = [&agent] {
        if (!tryStartThread([&agent] { endProcessAfter(agent, agent.update.routeExitDelay); }))
            endProcessAfter(agent, agent.update.routeExitDelay);
    };
    return answer;
}

void runTrayUpdate(Agent& agent, const std::string& pageAddress) {
    if (!installNewer(agent, fetchManifest(agent))) {
        endProcessAfter(agent, agent.update.trayExitDelay);
        return;
    }
    agent.launcher.openWithDefaultHandler(pageAddress + "#agent");
}

} // namespace hubora
