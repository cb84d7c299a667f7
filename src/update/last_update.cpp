#include "update/last_update.h"

#include "core/paths.h"
#include "core/text.h"
#include "platform/agent_log.h"
#include "platform/file_ops.h"
#include "update/replacement_script.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace hubora {
namespace {

namespace fs = std::filesystem;

// A version longer than this was not written by the installer.
constexpr std::size_t kMaxVersionBytes = 64;

std::optional<fs::path> besideExecutable(UpdateContext& update, std::string_view name) {
    const auto executable = update.self.executablePath();
    if (!executable)
        return std::nullopt;
    return pathFromUtf8(*executable).parent_path() / pathFromUtf8(name);
}

} // namespace

void takeRollbackNote(UpdateContext& update) {
    const auto note = besideExecutable(update, kRolledBackNote);
    if (!note)
        return;
    const auto version = readWholeFile(*note);
    if (!version)
        return;
    std::error_code ignored;
    fs::remove(*note, ignored);
    update.rolledBack = toValidUtf8(trim(version->substr(0, kMaxVersionBytes)));
    logWarning("update", "version " + update.rolledBack +
                             " did not come up; the previous build was put back");
}

void markHealthy(UpdateContext& update) {
    const auto note = besideExecutable(update, kVersionNote);
    std::error_code error;
    if (!note || !fs::exists(*note, error))
        return;
    // Nothing more can be done when the mark cannot be written: the script then puts the
    // previous build back, which is the safe side.
    (void)writeNewFile(note->parent_path() / pathFromUtf8(kHealthyMark), "ok");
}

std::string rollbackMessage(std::string_view version) {
    return "새 버전(" + std::string(version) +
           ")이 제대로 시작되지 않아 이전 버전으로 되돌렸습니다.";
}

} // namespace hubora
