#include "platform/process_launcher.h"

#include "core/thread_start.h"
#include "platform/posix/opener.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace hubora {
namespace {

// A file descriptor closed when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

class FileActions {
public:
    FileActions() { ::posix_spawn_file_actions_init(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    ~FileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    void toNull(int fd, int flags) {
        ::posix_spawn_file_actions_addopen(&actions_, fd, "/dev/null", flags, 0);
    }
    void dup(int from, int to) { ::posix_spawn_file_actions_adddup2(&actions_, from, to); }
    posix_spawn_file_actions_t* get() { return &actions_; }
    const posix_spawn_file_actions_t* get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// Starts `program` with each argument as one argv element; the error number when it cannot be
// started. A program named with a folder is started from exactly that file; only a bare name
// (the system's own tools) is looked up on PATH.
int spawn(pid_t& pid, std::string_view program, const std::vector<std::string>& args,
          const FileActions* actions) {
    const std::string file(program);
    std::vector<std::string> argvText{file};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvText)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = file.find('/') == std::string::npos ? ::posix_spawnp : ::posix_spawn;
    return start(&pid, file.c_str(), actions ? actions->get() : nullptr, nullptr, argv.data(),
                 environ);
}

int waitExit(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

// Nobody waits for a started program, but its exit status must still be collected. Without a
// thread for that it lingers as a zombie until the agent ends, which costs a table entry only.
void collectExitLater(pid_t pid) {
    (void)tryStartThread([pid] { waitExit(pid); });
}

// Reads both pipes until each reaches its end, so neither can fill up and stall the child.
void drain(int outFd, int errFd, std::string& out, std::string& err) {
    std::array<pollfd, 2> fds = {{{outFd, POLLIN, 0}, {errFd, POLLIN, 0}}};
    std::array<std::string*, 2> sinks = {&out, &err};
    char buf[65536];
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0)
                sinks[i]->append(buf, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR)
                fds[i].fd = -1;
        }
    }
}

class PosixLauncher final : public ProcessLauncher {
public:
    OpenResult openWithDefaultHandler(std::string_view target) override {
        // The opener reads a leading dash as an option; a relative path means the same with ./
        const std::string arg =
            target.starts_with('-') ? "./" + std::string(target) : std::string(target);
        FileActions actions;
        actions.toNull(0, O_RDONLY);
        actions.toNull(1, O_WRONLY);
        actions.toNull(2, O_WRONLY);
        pid_t pid = 0;
        if (const int error = spawn(pid, kOpener, {arg}, &actions))
            return {false, std::string(kOpener) + ": " + std::strerror(error)};
        const int code = waitExit(pid);
        if (code == 0)
            return {true, {}};
        return {false, std::string(kOpener) + " exited with status " + std::to_string(code)};
    }

    HiddenRun runHidden(std::string_view program, const std::vector<std::string>& args) override {
        HiddenRun run;
        int outPipe[2], errPipe[2];
        if (::pipe2(outPipe, O_CLOEXEC) != 0) {
            run.startError = std::strerror(errno);
            return run;
        }
        Fd outRead(outPipe[0]), outWrite(outPipe[1]);
        if (::pipe2(errPipe, O_CLOEXEC) != 0) {
            run.startError = std::strerror(errno);
            return run;
        }
        Fd errRead(errPipe[0]), errWrite(errPipe[1]);
        FileActions actions;
        actions.toNull(0, O_RDONLY);
        actions.dup(outWrite.get(), 1);
        actions.dup(errWrite.get(), 2);
        pid_t pid = 0;
        if (const int error = spawn(pid, program, args, &actions)) {
            run.startError = std::strerror(error);
            return run;
        }
        run.started = true;
        // Only the child may hold the write ends, or the reads below would never end.
        outWrite.reset();
        errWrite.reset();
        drain(outRead.get(), errRead.get(), run.out, run.err);
        run.exitCode = waitExit(pid);
        return run;
    }

    std::optional<ProcessId> startProgram(std::string_view program,
                                          const std::vector<std::string>& args) override {
        pid_t pid = 0;
        if (spawn(pid, program, args, nullptr) != 0)
            return std::nullopt;
        collectExitLater(pid);
        return static_cast<ProcessId>(pid);
    }

    ScriptKind scriptKind() const override { return ScriptKind::Shell; }

    OpenResult startScript(const std::filesystem::path& script) override {
        FileActions actions;
        actions.toNull(0, O_RDONLY);
        actions.toNull(1, O_WRONLY);
        actions.toNull(2, O_WRONLY);
        ::posix_spawn_file_actions_addchdir_np(actions.get(), script.parent_path().c_str());
        posix_spawnattr_t attributes;
        ::posix_spawnattr_init(&attributes);
        // A session of its own: the script must not end with the agent's terminal or group.
        ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
        const std::string name = "./" + script.filename().string();
        std::vector<char*> argv = {const_cast<char*>("sh"), const_cast<char*>(name.c_str()),
                                   nullptr};
        pid_t pid = 0;
        const int error =
            ::posix_spawn(&pid, "/bin/sh", actions.get(), &attributes, argv.data(), environ);
        ::posix_spawnattr_destroy(&attributes);
        if (error != 0)
            return {false, std::strerror(error)};
        collectExitLater(pid);
        return {true, {}};
    }

    // Without a window system there are no windows to bring forward.
    std::optional<WindowHandle> findProcessWindow(ProcessId) override { return std::nullopt; }
    std::optional<WindowHandle> findWindowByClass(std::string_view) override {
        return std::nullopt;
    }
    void bringWindowToFront(WindowHandle) override {}
};

} // namespace

std::unique_ptr<ProcessLauncher> createSystemLauncher() {
    return std::make_unique<PosixLauncher>();
}

} // namespace hubora
