#include "apps/launch.h"

#include "core/paths.h"
#include "core/text.h"
#include "platform/path_policy.h"

#include <filesystem>

namespace hubora {
namespace {

enum class Target { Missing, Folder, Program, Document };

bool hasExeExtension(std::string_view path) {
    return asciiLower(path).ends_with(".exe");
}

Target classify(const std::string& path) {
    if (path.empty() || isNetworkOrDevicePath(path))
        return Target::Missing;
    std::error_code ec;
    const auto p = pathFromUtf8(path);
    // Anything the file system reports counts, a dangling link included.
    const auto link = std::filesystem::symlink_status(p, ec);
    if (ec || !std::filesystem::exists(link))
        return Target::Missing;
    if (std::filesystem::is_directory(std::filesystem::status(p, ec)))
        return Target::Folder;
    return hasExeExtension(path) ? Target::Program : Target::Document;
}

bool launch(ProcessLauncher& launcher, Desktop& desktop, Target target, const std::string& path) {
    switch (target) {
    case Target::Folder:
        return desktop.showFolder(path);
    case Target::Program:
        return launcher.launchProgram(path, {});
    case Target::Document:
        return launcher.openWithDefaultHandler(path).ok;
    case Target::Missing:
        break;
    }
    return false;
}

} // namespace

LaunchOutcome launchPath(ProcessLauncher& launcher, Desktop& desktop, const std::string& path) {
    const Target target = classify(path);
    // The other program gets the absolute form of what was checked: a name such as --version is
    // then never read as an option, and calc.exe is the file here, not one found on the PATH.
    std::error_code ec;
    const auto full = std::filesystem::absolute(pathFromUtf8(path), ec);
    if (target == Target::Missing || ec)
        return LaunchOutcome::BadPath;
    return launch(launcher, desktop, target, pathToUtf8(full)) ? LaunchOutcome::Started
                                                               : LaunchOutcome::Failed;
}

} // namespace hubora
