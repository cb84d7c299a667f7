#include "posix/ready_program.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;

namespace hubora::test {

ReadyProgram::ReadyProgram(const std::string& program, std::vector<std::string> args) {
    int fds[2];
    if (::pipe(fds) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    FILE* out = ::fdopen(fds[0], "r");
    if (!out) {
        ::close(fds[0]);
        return;
    }
    char line[512] = {};
    if (pid_ && std::fgets(line, sizeof line, out)) {
        firstLine_ = line;
        if (!firstLine_.empty() && firstLine_.back() == '\n')
            firstLine_.pop_back();
    }
    std::fclose(out);
}

ReadyProgram::~ReadyProgram() {
    if (pid_) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

} // namespace hubora::test
