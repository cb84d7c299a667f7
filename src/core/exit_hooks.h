#pragma once
// What must happen before the process ends in an orderly way (the tray's exit item, /v1/quit,
// an update): work that would otherwise be lost, such as saving what is kept in memory. Every
// orderly exit path runs these once, on its own thread, before the process ends.

#include <functional>
#include <mutex>
#include <vector>

namespace hubora {

class ExitHooks {
public:
    void add(std::function<void()> hook);
    // Runs each hook once, in the order added; later calls find nothing left to run.
    void runAll();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> hooks_;
};

} // namespace hubora
