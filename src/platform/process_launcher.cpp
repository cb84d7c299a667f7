#include "platform/process_launcher.h"

#include "core/thread_start.h"

#include <thread>

namespace hubora {

template <typename Find> void ProcessLauncher::focusWhenFound(Find find) {
    for (int attempt = 0; attempt < focusSearch_.attempts; ++attempt) {
        std::this_thread::sleep_for(focusSearch_.pause);
        if (const auto window = find()) {
            bringWindowToFront(*window);
            return;
        }
    }
}

void ProcessLauncher::focusProcessWindow(ProcessId process) {
    focusWhenFound([&] { return findProcessWindow(process); });
}

void ProcessLauncher::focusWindowByClass(std::string_view className) {
    focusWhenFound([&] { return findWindowByClass(className); });
}

bool ProcessLauncher::launchProgram(std::string_view program,
                                    const std::vector<std::string>& args) {
    const auto process = startProgram(program, args);
    if (!process)
        return false;
    // The program runs either way; without a thread its window just stays where it opened.
    (void)tryStartThread([this, id = *process] { focusProcessWindow(id); });
    return true;
}

} // namespace hubora
