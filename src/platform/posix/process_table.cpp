#include "platform/process_table.h"

#include "platform/posix/process_snapshot.h"

#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <memory>

namespace hubora {
namespace {

class PosixProcessTable final : public ProcessTable {
public:
    explicit PosixProcessTable(SystemInfo& system) : system_(system) {}

    std::vector<ProcessSample> read() override { return readProcessSnapshot(); }

    std::uint32_t processorCount() override {
        cpu_set_t set;
        if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
            return static_cast<std::uint32_t>(CPU_COUNT(&set));
        const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
        return online > 0 ? static_cast<std::uint32_t>(online) : 1;
    }

    bool terminate(std::uint32_t pid) override {
        // 0 and ids beyond pid_t would address process groups or everything.
        if (pid == 0 || pid > static_cast<std::uint32_t>(INT32_MAX))
            return false;
        return ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
    }

    std::uint32_t selfId() override { return static_cast<std::uint32_t>(::getpid()); }

    MemoryStatus memory() override { return system_.memory(); }

private:
    SystemInfo& system_;
};

} // namespace

std::unique_ptr<ProcessTable> createSystemProcessTable(SystemInfo& system) {
    return std::make_unique<PosixProcessTable>(system);
}

} // namespace hubora
