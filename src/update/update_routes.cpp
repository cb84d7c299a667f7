#include "update/update_routes.h"

#include "core/agent_version.h"
#include "core/json_writer.h"
#include "core/text.h"
#include "server/answer.h"
#include "update/self_update.h"
#include "update/version_compare.h"

namespace hubora {
namespace {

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

Answer handleUpdateCheck(ApiRequest&, UpdateContext& update) {
    const ManifestCheck check = fetchManifest(update);
    if (!check.ok())
        return jsonAnswer(status::kOk, checkFailedAnswer(check.error));
    return jsonAnswer(status::kOk, availableAnswer(check.manifest));
}

Answer handleUpdateRun(ApiRequest&, UpdateContext& update) {
    const ManifestCheck check = fetchManifest(update);
    if (const auto failure = installNewer(update, check))
        return jsonAnswer(status::kOk, runFailedAnswer(*failure));
    Answer answer = jsonAnswer(status::kOk, startedAnswer(check.manifest.version));
    answer.after = [&update] { endProcessSoon(update, update.setup.routeExitDelay); };
    return answer;
}

} // namespace hubora
