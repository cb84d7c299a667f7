#pragma once
// The system's process table, read whole in one pass. Ids, names, processor time and working
// sets come from the same read, so a caller can derive each process's share of the processor
// from two readings.

#include "platform/system_info.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hubora {

struct ProcessSample {
    std::uint32_t pid = 0;
    std::string name;             // executable name as the system reports it
    std::uint64_t cpuTimeNs = 0;  // user plus kernel time so far
    std::uint64_t workingSet = 0; // resident bytes
};

// What the process routes and the clean-up ask of the system, as one port so that tests can
// hand in a table of their own. Every call reads the system afresh.
class ProcessTable {
public:
    virtual ~ProcessTable() = default;
    // Every process visible to this user; empty when the table cannot be read.
    virtual std::vector<ProcessSample> read() = 0;
    // Logical processors this process may run on; 1 when the system cannot tell.
    virtual std::uint32_t processorCount() = 0;
    virtual MemoryStatus memory() = 0;
    // Ends the process at once, without asking it; true when the system did so.
    virtual bool terminate(std::uint32_t pid) = 0;
    // The agent's own process, which nothing here may end.
    virtual std::uint32_t selfId() = 0;
};

// The platform's table; memory figures come from `system`.
std::unique_ptr<ProcessTable> createSystemProcessTable(SystemInfo& system);

} // namespace hubora
