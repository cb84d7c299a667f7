#include "platform/process_launcher.h"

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
                                    const std::vector<std::string> &args) {
    const auto process = startProgram(program, args);
    if (!process)
        return false;
    std::thread([this, id = *process] { focusProcessWindow(id); }).detach();
    return true;
}

} // namespace hubora
