#pragma once
// One statistics sample and its JSON text, the contract with the start page's system widget.

#include <cstdint>
#include <string>
#include <vector>

namespace hubora {

struct DiskInfo {
    std::string name;
    std::string mount;
    std::uint64_t total = 0;
    std::uint64_t available = 0;
};

struct NetworkInfo {
    std::string name;
    std::uint64_t totalReceived = 0;
    std::uint64_t totalTransmitted = 0;
};

struct StatsSnapshot {
    float cpuUsage = 0.0f;
    std::string cpuName;
    std::uint64_t cpuCores = 0;
    std::uint64_t cpuFreq = 0;
    std::uint64_t memTotal = 0;
    std::uint64_t memUsed = 0;
    std::vector<DiskInfo> disks;
    std::vector<NetworkInfo> networks;
    std::uint64_t uptime = 0;
    std::string osVersion;
    std::string hostName;
    std::string localIp;
    std::uint64_t processCount = 0;
};

// Compact JSON, keys in member order; cpuUsage in its shortest single-precision form.
std::string renderSnapshot(const StatsSnapshot& snapshot);

} // namespace hubora
