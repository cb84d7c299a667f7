#pragma once
// Starting programs, opening targets with the system's default handler, running tools hidden,
// and bringing a new window to the front. No operation ever hands its arguments to a shell:
// each argument reaches the program as exactly one argument.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hubora {

using ProcessId = std::uint32_t;
using WindowHandle = std::uintptr_t;

struct OpenResult {
    bool ok = false;
    std::string message; // why it failed
};

struct HiddenRun {
    bool started = false;
    std::string startError; // the system's reason when not started
    int exitCode = 0;
    std::string out; // standard output, as bytes
    std::string err; // standard error, as bytes
};

// How long a focus search keeps looking for its window.
struct FocusSearch {
    int attempts = 25;
    std::chrono::milliseconds pause{100};
};

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;

    // Opens a file, folder or address as the desktop would; blocks until the hand-off is done.
    virtual OpenResult openWithDefaultHandler(std::string_view target) = 0;
    // Runs a program without a window, collecting both output streams until it exits.
    virtual HiddenRun runHidden(std::string_view program, const std::vector<std::string>& args) = 0;
    // Starts a program directly and does not wait for it; the new process's id.
    virtual std::optional<ProcessId> startProgram(std::string_view program,
                                                  const std::vector<std::string>& args) = 0;
    // The kind of script startScript runs: a batch file for cmd, or a POSIX shell script.
    enum class ScriptKind { Batch, Shell };
    virtual ScriptKind scriptKind() const = 0;
    // Starts the script hidden and detached from the agent, so that it outlives it, without
    // waiting for it. The script runs in its own folder and its path never passes through the
    // interpreter's command line, whose parsing would mangle some folder names.
    virtual OpenResult startScript(const std::filesystem::path& script) = 0;

    // One look through the top-level windows in the system's order.
    virtual std::optional<WindowHandle> findProcessWindow(ProcessId process) = 0;
    virtual std::optional<WindowHandle> findWindowByClass(std::string_view className) = 0;
    virtual void bringWindowToFront(WindowHandle window) = 0;

    // Starts the program and, on a thread of its own, brings its first window forward.
    bool launchProgram(std::string_view program, const std::vector<std::string>& args);
    // Look for the window a while and bring it forward; both block, callers give them a thread.
    void focusProcessWindow(ProcessId process);
    void focusWindowByClass(std::string_view className);

    void setFocusSearch(FocusSearch search) { focusSearch_ = search; }

private:
    template <typename Find> void focusWhenFound(Find find);

    FocusSearch focusSearch_;
};

// The platform's launcher.
std::unique_ptr<ProcessLauncher> createSystemLauncher();

} // namespace hubora
