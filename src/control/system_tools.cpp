#include "control/system_tools.h"

#include <algorithm>
#include <string>

namespace hubora {
namespace {

enum class Way { Launch, Folder, Handler };

struct Tool {
    std::string_view target;
    Way way;
    std::string_view program = {}; // Launch: the program; Handler: the address
    std::string_view argument = {};
    std::string_view fallback = {}; // Launch: started when `program` cannot be
};

constexpr Tool kTools[] = {
    {"taskmgr", Way::Launch, "taskmgr"},
    // The file browser on its own starting place.
    {"explorer", Way::Folder},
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

bool open(ProcessLauncher& launcher, Desktop& desktop, const Tool& tool) {
    switch (tool.way) {
    case Way::Launch:
        return launcher.launchProgram(tool.program, argumentsOf(tool)) ||
               (!tool.fallback.empty() && launcher.launchProgram(tool.fallback, {}));
    case Way::Folder:
        return desktop.showFolder({});
    case Way::Handler:
        return launcher.openWithDefaultHandler(tool.program).ok;
    }
    return false;
}

} // namespace

bool openSystemTool(ProcessLauncher& launcher, Desktop& desktop, std::string_view target) {
    const auto tool = std::find_if(std::begin(kTools), std::end(kTools),
                                   [&](const Tool& t) { return t.target == target; });
    return tool != std::end(kTools) && open(launcher, desktop, *tool);
}

} // namespace hubora
