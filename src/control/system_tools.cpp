#include "control/system_tools.h"

#include <algorithm>
#include <utility>

namespace hubora {
namespace {

// The page's names, compared exactly: nothing but these reaches the desktop.
constexpr std::pair<std::string_view, SystemTool> kTools[] = {
    {"taskmgr", SystemTool::TaskManager},   {"explorer", SystemTool::FileBrowser},
    {"control", SystemTool::ControlPanel},  {"calc", SystemTool::Calculator},
    {"notepad", SystemTool::Notepad},       {"mspaint", SystemTool::Paint},
    {"cmd", SystemTool::Terminal},          {"regedit", SystemTool::RegistryEditor},
    {"devmgmt", SystemTool::DeviceManager}, {"cleanmgr", SystemTool::DiskCleanup},
    {"charmap", SystemTool::CharacterMap},  {"settings", SystemTool::Settings},
    {"snip", SystemTool::ScreenSnip},
};

} // namespace

bool openToolNamed(Desktop& desktop, std::string_view target) {
    const auto tool = std::find_if(std::begin(kTools), std::end(kTools),
                                   [&](const auto& t) { return t.first == target; });
    return tool != std::end(kTools) && desktop.openTool(tool->second);
}

} // namespace hubora
