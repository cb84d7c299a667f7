#include "platform/system_tools.h"

#include <string>
#include <vector>

namespace hubora {
namespace {

enum class Way { Launch, Folder, Handler };

struct ToolStart {
    Way way;
    std::string_view program = {}; // Launch: the program; Handler: the address
    std::string_view argument = {};
    std::string_view fallback = {}; // Launch: started when `program` cannot be
};

// In the order of SystemTool.
constexpr ToolStart kStarts[] = {
    {Way::Launch, "taskmgr"},
    // The file browser on its own starting place.
    {Way::Folder},
    {Way::Launch, "control"},
    {Way::Launch, "calc"},
    {Way::Launch, "notepad"},
    {Way::Launch, "mspaint"},
    // Windows Terminal where it is installed, the classic console otherwise.
    {Way::Launch, "wt", {}, "cmd"},
    {Way::Launch, "regedit"},
    {Way::Launch, "mmc", "devmgmt.msc"},
    {Way::Launch, "cleanmgr"},
    {Way::Launch, "charmap"},
    {Way::Handler, "ms-settings:"},
    {Way::Handler, "ms-screenclip:"},
};
static_assert(std::size(kStarts) == static_cast<std::size_t>(SystemTool::ScreenSnip) + 1);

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
