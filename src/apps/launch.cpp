#include "apps/launch.h"

#include "apps/desktop_catalog.h"
#include "apps/exec_line.h"
#include "core/paths.h"
#include "core/text.h"
#include "platform/path_policy.h"

#include <filesystem>

namespace hubora {
namespace {

enum class Target { Missing, Folder, Program, Document };

// A desktop entry of the desktop's own programs is started by its Exec line.
bool startEntry(ProcessLauncher& launcher, const DesktopEntry& entry, const std::string& file) {
    const auto args = execArguments(entry, file);
    return args && launcher.launchProgram(args->front(), {args->begin() + 1, args->end()});
}

bool hasExeExtension(std::string_view path) {
    return asciiLower(path).ends_with(".exe");
}

Target classify(const std::string& path) {
    if (!isUsablePath(path))
        return Target::Missing;
    // A relative path would name whatever the agent's working folder holds, and could be taken
    // for an option (--version) or looked up on the search path (calc.exe) by the other program.
    const auto p = pathFromUtf8(path);
    if (!p.is_absolute())
        return Target::Missing;
    std::error_code ec;
    // Anything the file system reports counts, a dangling link included.
    const auto link = std::filesystem::symlink_status(p, ec);
    if (ec || !std::filesystem::exists(link))
        return Target::Missing;
    if (std::filesystem::is_directory(std::filesystem::status(p, ec)))
        return Target::Folder;
    return hasExeExtension(path) ? Target::Program : Target::Document;
}

bool launch(ProcessLauncher& launcher, Desktop& desktop, const FreedesktopPlaces& places,
            Target target, const std::string& path) {
    switch (target) {
    case Target::Folder:
        return desktop.showFolder(path);
    case Target::Program:
        return launcher.launchProgram(path, {});
    case Target::Document:
        if (const auto entry = applicationEntryAt(places, pathFromUtf8(path)))
            return startEntry(launcher, *entry, path);
        return launcher.openWithDefaultHandler(path).ok;
    case Target::Missing:
        break;
    }
    return false;
}

} // namespace

LaunchOutcome launchPath(ProcessLauncher& launcher, Desktop& desktop,
                         const FreedesktopPlaces& places, const std::string& path) {
    const Target target = classify(path);
    // The other program gets what was checked in the system's own spelling (on Windows with
    // backslashes and "." and ".." resolved, as Explorer expects).
    std::error_code ec;
    const auto full = std::filesystem::absolute(pathFromUtf8(path), ec);
    if (target == Target::Missing || ec)
        return LaunchOutcome::BadPath;
    return launch(launcher, desktop, places, target, pathToUtf8(full)) ? LaunchOutcome::Started
                                                                       : LaunchOutcome::Failed;
}

} // namespace hubora
