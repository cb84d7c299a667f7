#pragma once
// The system's process table, read whole in one pass. Ids, names, processor time and working
// sets come from the same read, so a caller can derive each process's share of the processor
// from two readings.

#include <cstdint>
#include <string>
#include <vector>

namespace hubora {

struct ProcessSample {
    std::uint32_t pid = 0;
    std::string name;             // executable name as the system reports it
    std::uint64_t cpuTimeNs = 0;  // user plus kernel time so far
    std::uint64_t workingSet = 0; // resident bytes
};

// Every process visible to this user; empty when the table cannot be read.
std::vector<ProcessSample> readProcessTable();

} // namespace hubora
