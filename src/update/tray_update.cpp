#include "update/tray_update.h"

#include "core/agent_version.h"
#include "update/self_update.h"
#include "update/update_texts.h"
#include "update/version_compare.h"

namespace hubora {
namespace {

std::string text(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    return std::string(a).append(b).append(c);
}

TrayUpdateNews failed(std::string_view lead, std::string_view reason) {
    return {text(kProgramName), text(lead, reason), TrayUpdateNews::Next::ShowPage};
}

} // namespace

TrayUpdateNews TrayUpdate::check() {
    const ManifestCheck check = fetchManifest(update_);
    std::lock_guard lock(mutex_);
    offered_.reset();
    if (!check.ok())
        return failed(update_text::kTrayCheckFailed, check.error);
    const UpdateManifest& m = check.manifest;
    if (!isNewerVersion(m.version))
        return {text(kProgramName), text(update_text::kTrayCurrent, " (", kAgentVersion) + ")"};
    offered_ = check;
    const std::string notes = m.notes.empty() ? "" : m.notes + "\n";
    return {text(update_text::kTrayNewVersion, m.version),
            notes + text(update_text::kTrayInstallHint), TrayUpdateNews::Next::Install};
}

TrayUpdateNews TrayUpdate::install() {
    std::optional<ManifestCheck> offered;
    {
        std::lock_guard lock(mutex_);
        offered = offered_;
    }
    // Only what the user was shown is installed; a click on an old balloon finds nothing.
    if (!offered)
        return check();
    auto pass = update_.gate.tryEnter();
    if (!pass)
        return failed(update_text::kTrayInstallFailed, update_text::kBusy);
    if (auto failure = installNewer(update_, *offered))
        return failed(update_text::kTrayInstallFailed, *failure);
    pass->keep();
    endProcessSoon(update_, update_.setup.trayExitDelay);
    return {text(kProgramName), text(update_text::kTrayNewVersion, offered->manifest.version,
                                     update_text::kTrayInstalling)};
}

} // namespace hubora
