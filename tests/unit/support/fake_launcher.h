#pragma once
// A launcher that starts nothing: it records what it was asked to do and answers as told.
// Focus searches run on detached threads that may outlive a test, so fakes are never freed.

#include "platform/process_launcher.h"

#include <mutex>

namespace hubora::test {

struct StartedProgram {
    std::string program;
    std::vector<std::string> args;
    bool operator==(const StartedProgram&) const = default;
};

class FakeLauncher final : public ProcessLauncher {
public:
    FakeLauncher();

    OpenResult openWithDefaultHandler(std::string_view target) override;
    HiddenRun runHidden(std::string_view program, const std::vector<std::string>& args) override;
    std::optional<ProcessId> startProgram(std::string_view program,
                                          const std::vector<std::string>& args) override;
    ScriptKind scriptKind() const override { return scriptKind_; }
    OpenResult startScript(const std::filesystem::path& script) override;
    std::optional<WindowHandle> findProcessWindow(ProcessId process) override;
    std::optional<WindowHandle> findWindowByClass(std::string_view className) override;
    void bringWindowToFront(WindowHandle window) override;

    // Forgets what was recorded and succeeds again.
    void reset();
    void setOpenSucceeds(bool ok);
    void setStartSucceeds(bool ok);
    void setScriptKind(ScriptKind kind) { scriptKind_ = kind; }
    // These programs fail to start, the others start as setStartSucceeds says.
    void setMissingPrograms(std::vector<std::string> programs);

    std::vector<std::string> opened();
    std::vector<StartedProgram> started();
    std::vector<WindowHandle> broughtToFront();
    std::vector<std::string> searchedClasses();
    std::vector<std::filesystem::path> scripts();

private:
    std::mutex mutex_;
    bool openOk_ = true;
    bool startOk_ = true;
    std::vector<std::string> missing_;
    ProcessId nextId_ = 100;
    std::vector<std::string> opened_;
    std::vector<StartedProgram> started_;
    std::vector<WindowHandle> front_;
    std::vector<std::string> classes_;
    std::vector<std::filesystem::path> scripts_;
    ScriptKind scriptKind_ = ScriptKind::Batch;
};

// One launcher for the whole run.
FakeLauncher& sharedLauncher();

} // namespace hubora::test
