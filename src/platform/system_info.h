#pragma once
// Facts about this computer for the statistics sampler and the process table: processor,
// memory, disks, network counters, uptime, names. Every call reads the system afresh and keeps
// no state, so the sampler's thread and request threads share one; what to read how often is
// the sampler's business. One implementation per platform, a fake in tests.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hubora {

// Cumulative processor time over all logical processors since boot, in any one unit.
struct CpuTimes {
    std::uint64_t idle = 0;
    std::uint64_t total = 0;
};

struct ProcessorInfo {
    std::string brand; // model text of the first logical processor, as the system has it
    std::uint32_t logicalCount = 0;
    std::uint64_t frequencyMhz = 0; // of the first logical processor
};

struct MemoryStatus {
    std::uint64_t total = 0;
    std::uint64_t available = 0;
};

struct DiskVolume {
    std::string label; // may be empty
    std::string mount; // "C:\" for a drive letter
    std::uint64_t total = 0;
    std::uint64_t available = 0; // to this user
};

struct InterfaceCounters {
    std::string name;
    std::uint64_t received = 0;    // bytes, cumulative
    std::uint64_t transmitted = 0; // bytes, cumulative
};

// The operating system's product name and build as the system records them; either may be
// missing (the build number is a Windows notion).
struct OsRelease {
    std::optional<std::string> productName;
    std::optional<std::string> buildNumber;
};

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual std::optional<CpuTimes> cpuTimes() = 0;
    virtual ProcessorInfo processor() = 0;
    virtual MemoryStatus memory() = 0;
    // Fixed and removable volumes that have a size, in the system's order.
    virtual std::vector<DiskVolume> disks() = 0;
    // Interfaces that carry traffic off this machine (no loopback).
    virtual std::vector<InterfaceCounters> interfaces() = 0;
    virtual std::size_t processCount() = 0;
    virtual std::uint64_t uptimeMilliseconds() = 0;
    virtual OsRelease osRelease() = 0;
    // Empty when it cannot be read.
    virtual std::string hostName() = 0;
    // The IPv4 address of the interface that routes to the internet; empty without a route.
    virtual std::string localIp();
};

std::unique_ptr<SystemInfo> createSystemInfo();

// Percentage of processor time spent busy between two readings, 0-100; not a number when
// either reading is missing.
float busyPercent(const std::optional<CpuTimes>& before, const std::optional<CpuTimes>& after);

} // namespace hubora
