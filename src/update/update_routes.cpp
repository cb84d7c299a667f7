#include "update/update_routes.h"

#include "core/json_writer.h"
#include "core/text.h"
#include "core/thread_start.h"
#include "server/answers.h"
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

std::string checkFailedAnswer(std::string_view text) {
    std::string out;
    JsonObject(out).member("error", toValidUtf8(text));
    return out;
}

std::string runFailedAnswer(std::string_view text) {
    std::string out;
    JsonObject(out).member("error", toValidUtf8(text)).member("ok", false);
    return out;
}

std::string availableAnswer(const UpdateManifest& m) {
    std::string out;
    JsonObject(out)
        .member("available", isNewerVersion(m.version))
        .member("current", kAgentVersion)
        .member("latest", m.version)
        .member("notes", m.notes)
        .member("url", m.url);
    return out;
}

std::string startedAnswer(std::string_view version) {
    std::string out;
    JsonObject(out).member("ok", true).member("version", version);
    return out;
}

} // namespace

void handleUpdateCheck(ApiRequest& req, Agent& agent) {
    const ManifestCheck check = fetchManifest(agent);
    if (!check.ok()) {
        answerJson(req, status::kOk, checkFailedAnswer(check.error));
        return;
    }
    answerJson(req, status::kOk, availableAnswer(check.manifest));
}

void handleUpdateRun(ApiRequest& req, Agent& agent) {
    const ManifestCheck check = fetchManifest(agent);
    if (const auto failure = installNewer(agent, check)) {
        answerJson(req, status::kOk, runFailedAnswer(*failure));
        return;
    }
    answerJson(req, status::kOk, startedAnswer(check.manifest.version));
    // The answer is out; without a thread this one waits out the delay itself.
    if (!tryStartThread([&agent] { endProcessAfter(agent, agent.update.routeExitDelay); }))
        endProcessAfter(agent, agent.update.routeExitDelay);
}

void runTrayUpdate(Agent& agent, const std::string& pageAddress) {
    if (!installNewer(agent, fetchManifest(agent))) {
        endProcessAfter(agent, agent.update.trayExitDelay);
        return;
    }
    agent.launcher.openWithDefaultHandler(pageAddress + "#agent");
}

} // namespace hubora
