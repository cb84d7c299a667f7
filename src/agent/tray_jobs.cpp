#include "agent/tray_jobs.h"

#include "core/thread_start.h"
#include "update/update_texts.h"

#include <array>

namespace hubora {
namespace {

// Without a thread the click does nothing, and the user may simply try again.
void tellOnAThread(TrayEventSender& tray, TrayUpdate& update,
                   TrayUpdateNews (TrayUpdate::*step)()) {
    static constexpr std::array kClick = {TrayAction::None, TrayAction::InstallUpdate,
                                          TrayAction::OpenAgentTab};
    (void)tryStartThread([&tray, &update, step] {
        const TrayUpdateNews news = (update.*step)();
        (void)tray.tell({news.title, news.text, kClick[static_cast<std::size_t>(news.next)]});
    });
}

} // namespace

TrayJobs trayJobs(TrayEventSender& tray, TrayUpdate& update,
                  std::function<std::optional<std::uint16_t>()> listenAgain) {
    return {
        .listenAgain = std::move(listenAgain),
        .checkForUpdates =
            [&tray, &update] {
                // The check may take a while on a slow network.
                (void)tray.tell(
                    {std::string(kProgramName), std::string(update_text::kTrayChecking)});
                tellOnAThread(tray, update, &TrayUpdate::check);
            },
        .installUpdate = [&tray, &update] { tellOnAThread(tray, update, &TrayUpdate::install); }};
}

} // namespace hubora
