#include "update/update_routes.h"

#include "core/agent_version.h"
#include "core/json_writer.h"
#include "core/text.h"
#include "server/answer.h"
#include "update/self_update.h"
#include "update/update_texts.h"
#include "update/version_compare.h"

namespace hubora {
namespace {

// A rollback at start-up is told by every check until the agent ends.
void rollbackMember(JsonObject& object, const UpdateContext& update) {
    if (!update.rolledBack.empty())
        object.member("rolledBack", update.rolledBack);
}

std::string checkFailedAnswer(std::string_view text, const UpdateContext& update) {
    std::string out;
    JsonObject object(out);
    object.member("error", toValidUtf8(text));
    rollbackMember(object, update);
    object.close();
    return out;
}

std::string runFailedAnswer(std::string_view text) {
    std::string out;
    JsonObject(out).member("error", toValidUtf8(text)).member("ok", false);
    return out;
}

std::string availableAnswer(const UpdateManifest& m, const UpdateContext& update) {
    std::string out;
    JsonObject object(out);
    object.member("available", isNewerVersion(m.version))
        .member("current", kAgentVersion)
        .member("latest", m.version)
        .member("notes", m.notes);
    rollbackMember(object, update);
    object.member("url", m.url);
    object.close();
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
        return jsonAnswer(status::kOk, checkFailedAnswer(check.error, update));
    return jsonAnswer(status::kOk, availableAnswer(check.manifest, update));
}

Answer handleUpdateRun(ApiRequest&, UpdateContext& update) {
    auto pass = update.gate.tryEnter();
    if (!pass)
        return jsonAnswer(status::kOk, runFailedAnswer(update_text::kBusy));
    const ManifestCheck check = fetchManifest(update);
    if (const auto failure = installNewer(update, check))
        return jsonAnswer(status::kOk, runFailedAnswer(*failure));
    pass->keep();
    Answer answer = jsonAnswer(status::kOk, startedAnswer(check.manifest.version));
    answer.after = [&update] { endProcessSoon(update, update.setup.routeExitDelay); };
    return answer;
}

} // namespace hubora
