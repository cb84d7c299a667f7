#include "settings/settings_routes.h"

#include "core/json_check.h"
#include "core/text.h"
#include "platform/files.h"
#include "server/answer.h"

namespace hubora {
namespace {

constexpr std::string_view kFileName = "data.json";

bool store(ApiRequest& req, SettingsContext& settings) {
    const Body body = req.readBody();
    if (body.refused)
        return false;
    const std::string_view doc = trim(body.text());
    if (doc.empty() || doc.size() > kDataDocumentMax || !isSingleJsonValue(doc, kDataDocumentDepth))
        return false;
    std::lock_guard lock(settings.documentMutex);
    return writeFileAtomically(settings.dataDir.file(kFileName), doc);
}

} // namespace

Answer handleData(ApiRequest& req, SettingsContext& settings) {
    if (req.isPost())
        return outcomeAnswer(store(req, settings));
    std::optional<std::string> stored;
    {
        std::lock_guard lock(settings.documentMutex);
        stored = readFile(settings.dataDir.file(kFileName));
    }
    return jsonAnswer(status::kOk, stored && isValidUtf8(*stored) ? std::move(*stored) : "{}");
}

} // namespace hubora
