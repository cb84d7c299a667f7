#pragma once
// The updater's own process as a stand-in executable path, and an end that only counts.

#include "platform/own_process.h"

#include <atomic>
#include <filesystem>
#include <mutex>

namespace hubora::test {

class FakeOwnProcess final : public OwnProcess {
public:
    std::optional<std::string> executablePath() override {
        std::lock_guard lock(mutex_);
        return path_;
    }
    // 0 until a test names one; only a test that runs a real script needs it.
    std::uint32_t processId() override { return processId_.load(); }
    void end() override { ends_.fetch_add(1); }

    void setProcessId(std::uint32_t id) { processId_.store(id); }

    void setExecutablePath(std::optional<std::string> path) {
        std::lock_guard lock(mutex_);
        path_ = std::move(path);
    }
    int ends() const { return ends_.load(); }
    void resetEnds() { ends_.store(0); }

private:
    std::mutex mutex_;
    std::optional<std::string> path_;
    std::atomic<int> ends_{0};
    std::atomic<std::uint32_t> processId_{0};
};

} // namespace hubora::test
