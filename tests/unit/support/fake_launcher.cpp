#include "support/fake_launcher.h"

#include <algorithm>

namespace hubora::test {

FakeLauncher::FakeLauncher() {
    setFocusSearch({.attempts = 3, .pause = std::chrono::milliseconds(1)});
}

OpenResult FakeLauncher::openWithDefaultHandler(std::string_view target) {
    std::lock_guard lock(mutex_);
    opened_.emplace_back(target);
    return openOk_ ? OpenResult{true, {}} : OpenResult{false, "refused"};
}

HiddenRun FakeLauncher::runHidden(std::string_view program, const std::vector<std::string>& args) {
    std::lock_guard lock(mutex_);
    started_.push_back({std::string(program), args});
    return {.started = startOk_, .startError = {}, .exitCode = 0, .out = {}, .err = {}};
}

std::optional<ProcessId> FakeLauncher::startProgram(std::string_view program,
                                                    const std::vector<std::string>& args) {
    std::lock_guard lock(mutex_);
    started_.push_back({std::string(program), args});
    if (!startOk_ || std::find(missing_.begin(), missing_.end(), program) != missing_.end())
        return std::nullopt;
    return nextId_++;
}

OpenResult FakeLauncher::startScript(const std::filesystem::path& script) {
    std::lock_guard lock(mutex_);
    scripts_.push_back(script);
    return startOk_ ? OpenResult{true, {}} : OpenResult{false, "refused"};
}

// Process p's window is p * 10; the folder window is 7.
std::optional<WindowHandle> FakeLauncher::findProcessWindow(ProcessId process) {
    return static_cast<WindowHandle>(process) * 10;
}

std::optional<WindowHandle> FakeLauncher::findWindowByClass(std::string_view className) {
    std::lock_guard lock(mutex_);
    classes_.emplace_back(className);
    return 7;
}

void FakeLauncher::bringWindowToFront(WindowHandle window) {
    std::lock_guard lock(mutex_);
    front_.push_back(window);
}

void FakeLauncher::reset() {
    std::lock_guard lock(mutex_);
    openOk_ = startOk_ = true;
    nextId_ = 100;
    opened_.clear();
    started_.clear();
    front_.clear();
    classes_.clear();
    scripts_.clear();
    missing_.clear();
}

void FakeLauncher::setOpenSucceeds(bool ok) {
    std::lock_guard lock(mutex_);
    openOk_ = ok;
}

void FakeLauncher::setMissingPrograms(std::vector<std::string> programs) {
    std::lock_guard lock(mutex_);
    missing_ = std::move(programs);
}

void FakeLauncher::setStartSucceeds(bool ok) {
    std::lock_guard lock(mutex_);
    startOk_ = ok;
}

std::vector<std::string> FakeLauncher::opened() {
    std::lock_guard lock(mutex_);
    return opened_;
}

std::vector<StartedProgram> FakeLauncher::started() {
    std::lock_guard lock(mutex_);
    return started_;
}

std::vector<WindowHandle> FakeLauncher::broughtToFront() {
    std::lock_guard lock(mutex_);
    return front_;
}

std::vector<std::string> FakeLauncher::searchedClasses() {
    std::lock_guard lock(mutex_);
    return classes_;
}

std::vector<std::filesystem::path> FakeLauncher::scripts() {
    std::lock_guard lock(mutex_);
    return scripts_;
}

FakeLauncher& sharedLauncher() {
    static auto* launcher = new FakeLauncher();
    return *launcher;
}

} // namespace hubora::test
