#include "settings/settings_routes.h"

#include "core/json_check.h"
#include "core/text.h"
#include "platform/files.h"
#include "server/answer.h"
#include "settings/revision.h"

namespace hubora {
namespace {

constexpr std::string_view kFileName = "data.json";

// The document as pages see it: the stored text, or {} without a readable one.
struct Current {
    std::string text;
    bool stored = false;
};

// Called with the document's lock held.
Current readCurrent(const SettingsContext& settings) {
    std::optional<std::string> file = readFile(settings.dataDir.file(kFileName));
    if (!file || !isValidUtf8(*file))
        return {"{}", false};
    return {std::move(*file), true};
}

Answer tagged(Answer answer, std::string revision) {
    answer.entityTag = std::move(revision);
    return answer;
}

// A page that sends the revision it last saw stores only over that revision, so an edit made
// meanwhile by another page is never overwritten unseen; without one it stores regardless.
Answer store(ApiRequest& req, SettingsContext& settings) {
    const Body body = req.readBody();
    if (body.refused)
        return outcomeAnswer(false);
    const std::string_view doc = trim(body.text());
    if (doc.empty() || doc.size() > kDataDocumentMax || !isSingleJsonValue(doc, kDataDocumentDepth))
        return outcomeAnswer(false);
    std::lock_guard lock(settings.documentMutex);
    if (const auto expected = req.head().field("if-match")) {
        const Current current = readCurrent(settings);
        if (!tagListNames(*expected, revisionOf(current.text), current.stored,
                          TagComparison::Strong))
            return jsonAnswer(status::kPreconditionFailed, R"({"ok":false,"error":"changed"})");
    }
    if (!writeFileAtomically(settings.dataDir.file(kFileName), doc))
        return outcomeAnswer(false);
    return tagged(outcomeAnswer(true), revisionOf(doc));
}

} // namespace

Answer handleData(ApiRequest& req, SettingsContext& settings) {
    if (req.isPost())
        return store(req, settings);
    Current current;
    {
        std::lock_guard lock(settings.documentMutex);
        current = readCurrent(settings);
    }
    std::string revision = revisionOf(current.text);
    const auto seen = req.head().field("if-none-match");
    if (seen && tagListNames(*seen, revision, current.stored, TagComparison::Weak))
        return tagged(jsonAnswer(status::kNotModified, ""), std::move(revision));
    return tagged(jsonAnswer(status::kOk, std::move(current.text)), std::move(revision));
}

} // namespace hubora
