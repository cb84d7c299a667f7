#include "platform/system_tools.h"

#include <string>
#include <vector>

namespace hubora {
namespace {

enum class Way { Launch, Folder, Handler };

struct ToolStart {
    SystemTool tool;
    Way way;
    std::string_view program = {}; // Launch: the program; Handler: the address
    std::string_view argument = {};
    std::string_view fallback = {}; // Launch: started when `program` cannot be
};

// A row for every tool, in the order of SystemTool, so that a tool is its own row's index.
constexpr ToolStart kStarts[] = {
    {SystemTool::TaskManager, Way::Launch, "taskmgr"},
    // The file browser on its own starting place.
    {SystemTool::FileBrowser, Way::Folder},
    {SystemTool::ControlPanel, Way::Launch, "control"},
    {SystemTool::Calculator, Way::Launch, "calc"},
    {SystemTool::Notepad, Way::Launch, "notepad"},
    {SystemTool::Paint, Way::Launch, "mspaint"},
    // Windows Terminal where it is installed, the classic console otherwise.
    {SystemTool::Terminal, Way::Launch, "wt", {}, "cmd"},
    {SystemTool::RegistryEditor, Way::Launch, "regedit"},
    {SystemTool::DeviceManager, Way::Launch, "mmc", "devmgmt.msc"},
    {SystemTool::DiskCleanup, Way::Launch, "cleanmgr"},
    {SystemTool::CharacterMap, Way::Launch, "charmap"},
    {SystemTool::Settings, Way::Handler, "ms-settings:"},
    {SystemTool::ScreenSnip, Way::Handler, "ms-screenclip:"},
};

constexpr bool rowsInToolOrder() {
    for (std::size_t i = 0; i < std::size(kStarts); ++i)
        if (kStarts[i].tool != static_cast<SystemTool>(i))
            return false;
    return std::size(kStarts) == static_cast<std::size_t>(SystemTool::ScreenSnip) + 1;
}
static_assert(rowsInToolOrder());

std::vector<std::string> argumentsOf(const ToolStart& start) {
    if (start.argument.empty())
        return {};
    return {std::string(start.argument)};
}

} // namespace

bool startSystemTool(ProcessLauncher& launcher, Desktop& desktop, SystemTool tool) {
    const ToolStart& start = kStarts[static_cast<std::size_t>(tool)];
    switch (start.way) {
    case Way::Launch:
        return launcher.launchProgram(start.program, argumentsOf(start)) ||
               (!start.fallback.empty() && launcher.launchProgram(start.fallback, {}));
    case Way::Folder:
        return desktop.showFolder({});
    case Way::Handler:
        return launcher.openWithDefaultHandler(start.program).ok;
    }
    return false;
}

} // namespace hubora
