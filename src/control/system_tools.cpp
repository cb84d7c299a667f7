#include "control/system_tools.h"

#include "core/thread_start.h"

#include <algorithm>
#include <string>
#include <thread>

namespace hubora {
namespace {

enum class Way { Launch, FolderWindow, Handler };

struct Tool {
    std::string_view target;
    Way way;
    std::string_view program; // Launch, FolderWindow: the program; Handler: the address
    std::string_view argument = {};
    std::string_view fallback = {}; // Launch: started when `program` cannot be
};

constexpr std::string_view kFolderWindowClass = "CabinetWClass";

constexpr Tool kTools[] = {
    {"taskmgr", Way::Launch, "taskmgr"},
    {"explorer", Way::FolderWindow, "explorer"},
    {"control", Way::Launch, "control"},
    {"calc", Way::Launch, "calc"},
    {"notepad", Way::Launch, "notepad"},
    {"mspaint", Way::Launch, "mspaint"},
    // Windows Terminal where it is installed, the classic console otherwise.
    {"cmd", Way::Launch, "wt", {}, "cmd"},
    {"regedit", Way::Launch, "regedit"},
    {"devmgmt", Way::Launch, "mmc", "devmgmt.msc"},
    {"cleanmgr", Way::Launch, "cleanmgr"},
    {"charmap", Way::Launch, "charmap"},
    {"settings", Way::Handler, "ms-settings:"},
    {"snip", Way::Handler, "ms-screenclip:"},
};

std::vector<std::string> argumentsOf(const Tool& tool) {
    if (tool.argument.empty())
        return {};
    return {std::string(tool.argument)};
}

// A new Explorer window belongs to the shell's existing process, so it is found by its class.
bool openFolderWindow(ProcessLauncher& launcher, std::string_view program) {
    if (!launcher.startProgram(program, {}))
        return false;
    // The window opens either way; without a thread it just is not brought forward.
    (void)tryStartThread([&launcher] { launcher.focusWindowByClass(kFolderWindowClass); });
    return true;
}

bool open(ProcessLauncher& launcher, const Tool& tool) {
    switch (tool.way) {
    case Way::Launch:
        return launcher.launchProgram(tool.program, argumentsOf(tool)) ||
               (!tool.fallback.empty() && launcher.launchProgram(tool.fallback, {}));
    case Way::FolderWindow:
        return openFolderWindow(launcher, tool.program);
    case Way::Handler:
        return launcher.openWithDefaultHandler(tool.program).ok;
    }
    return false;
}

} // namespace

bool openSystemTool(ProcessLauncher& launcher, std::string_view target) {
    const auto tool = std::find_if(std::begin(kTools), std::end(kTools),
                                   [&](const Tool& t) { return t.target == target; });
    return tool != std::end(kTools) && open(launcher, *tool);
}

} // namespace hubora
