#include "platform/process_table.h"

namespace hubora {
namespace {

class SystemProcessTable final : public ProcessTable {
public:
    std::vector<ProcessSample> read() override { return readProcessTable(); }
    std::uint32_t processorCount() override { return availableProcessorCount(); }
    MemoryStatus memory() override { return createSystemInfo()->memory(); }
    bool terminate(std::uint32_t pid) override { return forceTerminate(pid); }
    std::uint32_t selfId() override { return currentProcessId(); }
};

} // namespace

std::unique_ptr<ProcessTable> createSystemProcessTable() {
    return std::make_unique<SystemProcessTable>();
}

} // namespace hubora
