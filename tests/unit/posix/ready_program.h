#pragma once
// A helper program of the tests that says "ready" on its first line of output once it is set up
// (a window shown, a name taken on a bus), ended and reaped when the object goes.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace hubora::test {

class ReadyProgram {
public:
    // Starts `program` with `args` in the test's environment and waits for its first line.
    explicit ReadyProgram(const std::string& program, std::vector<std::string> args = {});
    ~ReadyProgram();
    ReadyProgram(const ReadyProgram&) = delete;
    ReadyProgram& operator=(const ReadyProgram&) = delete;

    // Whether the first line was "ready"; `firstLine` has it either way.
    bool ready() const { return firstLine_ == "ready"; }
    const std::string& firstLine() const { return firstLine_; }
    std::uint32_t pid() const { return static_cast<std::uint32_t>(pid_); }

private:
    pid_t pid_ = 0;
    std::string firstLine_;
};

} // namespace hubora::test
