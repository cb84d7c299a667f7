#include "update/update_routes.h"

#include "core/json_text.h"
#include "core/text.h"
#include "server/answer.h"
#include "shell/agent_version.h"
#include "update/self_update.h"
#include "update/version_compare.h"

namespace hubora {
namespace {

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
    answer.after = [&agent] { endProcessSoon(agent, agent.update.routeExitDelay); };
    return answer;
}

} // namespace hubora
