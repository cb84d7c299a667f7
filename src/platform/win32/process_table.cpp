#include "platform/process_table.h"

#include "platform/win32/process_snapshot.h"

#include <windows.h>

#include <memory>

namespace hubora {
namespace {

class Win32ProcessTable final : public ProcessTable {
public:
    explicit Win32ProcessTable(SystemInfo& system) : system_(system) {}

    std::vector<ProcessSample> read() override { return readProcessSnapshot(); }

    std::uint32_t processorCount() override {
        const DWORD count = ::GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
        return count > 0 ? count : 1;
    }

    bool terminate(std::uint32_t pid) override {
        const HANDLE process = ::OpenProcess(PROCESS_TERMINATE, FALSE, pid);
        if (!process)
            return false;
        const BOOL ok = ::TerminateProcess(process, 1);
        ::CloseHandle(process);
        return ok != FALSE;
    }

    std::uint32_t selfId() override { return ::GetCurrentProcessId(); }

    MemoryStatus memory() override { return system_.memory(); }

private:
    SystemInfo& system_;
};

} // namespace

std::unique_ptr<ProcessTable> createSystemProcessTable(SystemInfo& system) {
    return std::make_unique<Win32ProcessTable>(system);
}

} // namespace hubora
